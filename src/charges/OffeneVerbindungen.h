#pragma once

#include <QDateTime>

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

private:
    struct Offen
    {
        int amtsleitung = 0;
        bool beendet = false;
        OffeneVerbindung verbindung;
    };

    std::vector<Offen> offen_;
};
