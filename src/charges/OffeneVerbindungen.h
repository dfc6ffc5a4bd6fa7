#pragma once

#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

// A connection record that waits for its charges.
struct OffeneVerbindung
{
    int eintrag = 0;     // its row in VerbindungsListView and its line in the call log
    int nebenstelle = 0; // 1..8 for extension 21..28
    QDateTime beginn;
    // The extension's reference when the call was recorded; empty before the first charge
    // pass of the run.
    std::optional<int> bezugsstand;
    // No exchange line: it is charged nothing and leaves the extension's reference alone.
    bool intern = false;
    // A call found over after a pause ended before diagnostic mode was entered again: it
    // is charged up to the counter of the read in that pause, and lasted until then at most.
    std::optional<int> endstand;
    std::optional<QDateTime> ende;
};

// The records that wait for their charges. Each exchange line carries at most one call
// under way; its release makes that call's record due, and the next charge pass completes
// every due record, each with its own extension's units. An internal call is due at once,
// as nothing ends it on a line, and costs nothing.
class OffeneVerbindungen
{
public:
    // amtsleitung 0 (Amt1), 1 (Amt2) or DiagnoseZustand::kKeineAmtsleitung. Returns the
    // record of a call still under way on that line, which the new one replaces: its end
    // was never seen, and it gets no charges.
    std::optional<OffeneVerbindung> Beginnen(int amtsleitung, const OffeneVerbindung& verbindung);
    // The exchange line is free: its call is over.
    void Beenden(int amtsleitung);
    // Diagnostic mode is left: the end of a call can no longer be seen, so the next pass
    // completes every record with the units so far.
    void AlleBeenden();
    // The records a charge pass completes, in the order they were recorded; they are no
    // longer open afterwards.
    std::vector<OffeneVerbindung> FaelligeEntnehmen();

    // Diagnostic mode is entered again after a pause in which the device reported nothing:
    // every outside call under way may have ended unseen. einheiten: the counters as the
    // last charge read found them (indexed 1..8). True when there is such a call.
    bool UngewissMachen(const std::array<int, 9>& einheiten, const QDateTime& jetzt);
    bool Ungewiss() const;
    // A record found over by one of the signs below waits for the next pass.
    bool Erschlossen() const;
    bool Ungewiss(int nebenstelle) const;
    // What shows that an uncertain call is over, whose record the next pass then completes
    // with its own extension's rise: the extension (1..8) went off-hook again ...
    void Abgehoben(int nebenstelle);
    // ... another extension took its exchange line ...
    void LeitungGenommen(int amtsleitung, int nebenstelle);
    // ... the extension stayed idle ...
    void Ruhig(int nebenstelle);
    // ... or a charge read a while later finds its counter where the one before left it:
    // a call going on would have risen it. The others stay uncertain, with these counters.
    void Nachschau(const std::array<int, 9>& einheiten);

private:
    struct Offen
    {
        int amtsleitung = 0;
        bool beendet = false;
        OffeneVerbindung verbindung;
        // Its end may have fallen into a pause; the counter it had then.
        bool ungewiss = false;
        int zaehler = 0;
        QDateTime seit;
    };

    static void UngewissBeenden(Offen& o);

    std::vector<Offen> offen_;
};
