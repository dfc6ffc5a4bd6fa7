#pragma once

#include "Anrufsatz.h"
#include "Warnregeln.h"
#include "Zielarten.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// Calls, units, costs and talk time of a group of calls. A record still waiting for its
// charges counts as a call only.
struct Summen
{
    qint64 anrufe = 0;
    qint64 einheiten = 0;
    qint64 kostenCent = 0;
    qint64 sekunden = 0;

    void Hinzufuegen(const Anrufsatz& satz);
    Summen& operator+=(const Summen& s);
    friend bool operator==(const Summen&, const Summen&) = default;
};

// A call as the lists, the exports and the statement show it.
struct Anruf
{
    Anrufsatz satz;
    Zielart zielart = Zielart::Ort;
    QString warnung; // empty when the call is not marked
};

Anruf AnrufBewerten(const Anrufsatz& satz, const Zielarten& zielarten, const Warnregeln& regeln);

struct Nummernsumme
{
    QString rufnummer; // without the dash of the "0-" form, so that both forms add up
    Zielart zielart = Zielart::Ort;
    Summen summen;
};

struct Berichtsfilter
{
    QDate von; // whole days, both included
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

    Summen Gesamt() const;
};

// Sums the records of the log one by one; keeps only the totals, the numbers called and
// the marked calls (every call only when the filter asks for them).
class Auswertung
{
public:
    // zielarten and regeln must outlive the object.
    Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln);

    void Hinzufuegen(const Anrufsatz& satz);
    Bericht Abschliessen(qint64 uebersprungen) &&;

private:
    bool Gewaehlt(int nebenstelle) const;

    Berichtsfilter filter_;
    const Zielarten& zielarten_;
    const Warnregeln& regeln_;
    std::array<Summen, 8> nebenstellen_;
    Bericht bericht_;
    QHash<QString, Nummernsumme> nummern_;
    QString schluessel_; // reused, so that a number already known costs no allocation
};

// The report over the log file; empty when the file cannot be read.
std::optional<Bericht> BerichtLesen(const QString& pfad, const Berichtsfilter& filter, const Zielarten& zielarten,
                                    const Warnregeln& regeln);
