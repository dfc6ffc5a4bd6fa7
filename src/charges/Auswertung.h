#pragma once

#include "AnrufprotokollLeser.h"
#include "Anrufsatz.h"
#include "Nummerntabelle.h"
#include "Summen.h"
#include "Warnregeln.h"
#include "Zielarten.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// A call as the lists, the exports and the statement show it.
struct Anruf
{
    Anrufsatz satz;
    Zielart zielart = Zielart::Ort;
    QString warnung; // empty when the call is not marked
};

struct Nummernsumme
{
    QString rufnummer; // without the dash of the "0-" form, so that both forms add up
    Zielart zielart = Zielart::Ort;
    Summen summen;
};

struct Berichtsfilter
{
    QDate von; // whole days, both included; an invalid date leaves its side open
    QDate bis;
    std::vector<int> nebenstellen; // empty: all
    bool mitAnrufen = false;       // keep every call, for the statement of each extension
};

struct Bericht
{
    static constexpr std::size_t kTeuerste = 10;

    QDate von;
    QDate bis;
    // Ascending; the chosen extensions, or without a choice those that called.
    std::vector<std::pair<int, Summen>> nebenstellen;
    std::array<Summen, kAnzahlZielarten> zielarten;
    std::vector<Nummernsumme> teuerste; // highest costs first
    std::vector<Anruf> warnungen;       // in the order of the log
    std::vector<Anruf> anrufe;          // only with Berichtsfilter::mitAnrufen
    qint64 uebersprungen = 0;
    // Calls of older logs with negative units or a negative duration, counted as 0.
    qint64 korrigiert = 0;
    // Per extension, the units the statistics file counted in the period that no call of
    // the log carries (calls the device never reported); empty without a statistics file.
    std::optional<std::vector<std::pair<int, qint64>>> nichtZugeordnet;
    QDate ersterAnruf; // the days of the first and the last call counted; invalid without calls
    QDate letzterAnruf;

    Summen Gesamt() const;
    // The days the report covers as a reader takes them: its period, and where a side of
    // it is open, the day of the first or the last call it holds.
    QDate ErsterTag() const { return von.isValid() ? von : ersterAnruf; }
    QDate LetzterTag() const { return bis.isValid() ? bis : letzterAnruf; }
};

// Sums the records of the log one by one; keeps only the totals, the numbers called and
// the marked calls (every call only when the filter asks for them). A record costs no
// allocation unless it is kept.
class Auswertung
{
public:
    // zielarten and regeln must outlive the object.
    Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln);

    // Prepares for a log of so many bytes, which cannot hold more numbers than lines.
    void Vorbereiten(qint64 bytes);
    // Records in the order of the log, as the reader hands over a piece.
    void Hinzufuegen(std::span<const Protokollsatz> saetze);
    Bericht Abschliessen(qint64 uebersprungen) &&;

private:
    static QByteArrayView Nummernspalten(const Protokollsatz& satz) { return satz.Nummernspalten(Nummerntabelle::kSpalten); }
    // streuwert: the table's hash of the record's number columns.
    void Hinzufuegen(const Protokollsatz& satz, std::uint32_t streuwert);
    // The number's index in the table; a new one is taken in with its kind.
    std::uint32_t Nummer(const Protokollsatz& satz, std::uint32_t streuwert);
    // Keeps the call when it is marked or every call is kept.
    void Vermerken(const Protokollsatz& satz, const Nummerntabelle::Nummer& nummer);
    // The numbers as a user knows them: the sums of a number written with the dash of the
    // "0-" form go to the number without it. Returns the indices of these numbers.
    std::vector<std::uint32_t> NummernOhneStrich();

    Berichtsfilter filter_;
    int von_ = 0; // as Protokollsatz::Datumszahl
    int bis_ = 0;
    int ersterAnruf_ = 0; // as Protokollsatz::Datumszahl, 0 for none
    int letzterAnruf_ = 0;
    std::array<bool, 8> nebenstelleGewaehlt_{};
    bool nurVorwahlen_ = false; // no call is marked but by the prefix of its number
    const Zielarten& zielarten_;
    const Warnregeln& regeln_;
    std::array<Summen, 8> nebenstellen_;
    Bericht bericht_;
    Nummerntabelle nummern_;
};

// The report over the log file; empty when the file cannot be read.
std::optional<Bericht> BerichtLesen(const QString& pfad, const Berichtsfilter& filter, const Zielarten& zielarten,
                                    const Warnregeln& regeln);
