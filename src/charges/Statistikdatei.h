#pragma once

#include "AuswahlListe.h"
#include "Bezugswerte.h"
#include "GebuehrenAuswertung.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// How the statistics file fared in one charge pass.
enum class StatistikStatus {
    Unveraendert,  // total as in the last row: nothing written
    Angelegt,      // there was no file: created with its header and the first row
    Angehaengt,    // a row was appended
    NichtLesbar,   // the file exists but cannot be read: left alone, no row written
    Schreibfehler, // the file could not be created or appended to: no row written
    Voll,          // the disk is full: no row written, the file as it was
};

struct StatistikErgebnis
{
    Bezugswerte Bezug;
    // Bezug comes from a whole row of the file; otherwise it is all 0 and means nothing.
    bool BezugGefunden = false;
    // 1 when the last line was a cut or damaged row, which was passed over.
    int Uebersprungen = 0;
    StatistikStatus Status = StatistikStatus::Unveraendert;
    // The backup before the first row of the run could not be made; the row was
    // appended all the same.
    bool SicherungFehlgeschlagen = false;
    // Set only for the first failure of the run, so that the window reports it once.
    bool MeldungFaellig = false;
};

// The daily charge statistics: a table in plain text (Windows-1252, CRLF line ends) with
// three header lines and one 92-character row per change of the charge total. Its last
// row is the reference for the increases of a charge pass; read whole once at start, its
// rows give the month entries of the chart list. The file is opened for one operation
// and closed again; rows are only ever appended.
class Statistikdatei
{
public:
    static constexpr int ZeilenLaenge = 92;

    Statistikdatei(QString dateiname, QString sicherungsname);

    const QString& Dateiname() const { return dateiname_; }

    // Reads the reference from the last row and appends a row with the eight counters
    // and the total of extensions 21 .. 20 + n when that total differs from the last
    // row's. Before the first row appended to an existing file in this run, the file is
    // copied to the backup. Only the end of the file is read, so a pass costs the same
    // however long the file has grown.
    StatistikErgebnis StatistikFortschreiben(const Zaehlerstaende& einheiten, int anzahlAnschluesse,
                                             const QDateTime& jetzt = QDateTime::currentDateTime());

    // One entry per run of consecutive rows of one month, named "<Monat> <Jahr>", with
    // the run's last row as its counter line. Empty when the file cannot be read.
    AuswahlListe StatistikEinlesen() const;

    // The row for the given moment, counters and total, without line end.
    static QByteArray Zeile(const QDateTime& zeitpunkt, const Zaehlerstaende& einheiten, int summe);
    // The counters and the total of a whole row: every field in its place, the counters
    // 0..65535, and their sum over the present extensions (or all eight) its total. Empty
    // for anything else, which is then no reference.
    static std::optional<Bezugswerte> GanzeZeileLesen(QStringView zeile, int anzahlAnschluesse);
    // Reference counters and total read digit by digit from a row. A counter outside
    // 0..65535 cannot come from the device and reads 0.
    static Bezugswerte BezugLesen(QStringView zeile);
    // "Januar" .. "Dezember", fixed whatever the regional settings; empty outside 1..12.
    static QString Monatsname(int monat);

private:
    bool SicherungAnlegen() const;
    void Fehler(StatistikErgebnis& ergebnis, StatistikStatus status);

    QString dateiname_;
    QString sicherungsname_;
    bool sicherungFaellig_ = true;
    bool fehlerGemeldet_ = false;
};
