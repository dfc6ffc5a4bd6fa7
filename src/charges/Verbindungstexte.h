#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// Texts of a connection record, shared by the list "Verbindungen" and the call log.

// What the charge read after a call found for it.
struct Verbindungsgebuehren
{
    int einheiten = 0;
    double kosten = 0.0;
    int sekunden = 0; // may be negative for a call over midnight; shown as computed
};

// "dd.MM.yyyy HH:mm:ss", 19 characters.
QString Zeitstempel(const QDateTime& zeit);

// The seven columns of a row of VerbindungsListView: "Zeit", "NSt.", "Rufnummer", "Name",
// "Einheiten", "Kosten", "Dauer". The last three stay empty until the charges are known.
// nebenstelle is the extension number, 21 to 28.
std::array<QString, 7> VerbindungsZeile(const QDateTime& beginn, int nebenstelle, const QString& nummer,
                                        const QString& name, const std::optional<Verbindungsgebuehren>& gebuehren,
                                        const QLocale& locale = QLocale::system());

// The start of a call-log record line, up to the end of its name part and without line
// end. nebenstelle is 21 to 28; a name above 20 characters is cut.
QString ProtokollBeginn(const QDateTime& beginn, int nebenstelle, const QString& nummer, const QString& name);

// What the completion of a log line holds at most: units in 6 columns, costs in 10,
// the duration's minutes in 5.
inline constexpr int kEinheitenMin = -99999;
inline constexpr int kEinheitenMax = 999999;
inline constexpr double kKostenMin = -999999.99;
inline constexpr double kKostenMax = 9999999.99;
inline constexpr int kDauerMin = -(9999 * 60 + 59);
inline constexpr int kDauerMax = 99999 * 60 + 59;

// The 24 characters that complete a record line: units, costs, duration, each capped to
// its columns (above); a negative duration, which older versions wrote, takes one more.
QString ProtokollAbschluss(const Verbindungsgebuehren& gebuehren, const QLocale& locale = QLocale::system());
