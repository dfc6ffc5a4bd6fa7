#pragma once

#include "GebuehrenAuswertung.h"
#include "Statistikdatei.h"

#include <array>
#include <optional>

// Per extension, the counter value up to which its units are accounted for: by a call
// that was charged with them, or by a charge pass that found the extension without a call
// under way. A call is charged with the rise of its own extension's counter over the value
// this had when the call began, so that a statistics file that cannot be read or written
// never makes a call pay for the whole counter or for the call before it, and units that
// no reported call used (the device cannot report a call that begins and ends while it is
// out of diagnostic mode) never go to a later call. Indexed 1..8 (extension 20 + k).
class Abrechnungsstand
{
public:
    // After the statistics file has had its say in a charge pass: the first value of the
    // run comes from its last whole row when it could be read, otherwise from these
    // counters; every present extension without a call under way moves on to its counter.
    void Fortschreiben(const Zaehlerstaende& einheiten, int anzahlAnschluesse, const StatistikErgebnis& statistik);

    // Taken when a call's record is made; empty before the first pass of the run.
    std::optional<int> Stand(int k) const { return stand_[static_cast<std::size_t>(k)]; }

    // An outside call of extension k was recorded: until it is charged or given up, the
    // extension's reference stays where the call began. Returns that reference.
    std::optional<int> Beginnen(int k);
    // A recorded call of extension k will never be charged (a later one replaced it).
    void Aufgeben(int k);

    // The counter value from which the units of a call of extension k are counted, for a
    // call that ends at counter zaehler and began when the reference stood at
    // standBeiBeginn (empty: as it stood before this pass). The reference then moves on
    // to zaehler.
    int Abrechnen(int k, int zaehler, std::optional<int> standBeiBeginn);

private:
    std::array<std::optional<int>, 9> stand_{};
    std::array<int, 9> vorDemLauf_{};
    // The counter at which the last call of the extension was charged: units below it are
    // never charged again, whichever reference the next call took.
    std::array<std::optional<int>, 9> abgerechnetBis_{};
    // Recorded outside calls of the extension that wait for their charges.
    std::array<int, 9> offen_{};
};
