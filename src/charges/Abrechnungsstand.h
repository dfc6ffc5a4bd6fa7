#pragma once

#include "GebuehrenAuswertung.h"
#include "Statistikdatei.h"

#include <array>
#include <optional>

// Per extension, the counter value up to which its units are accounted for: by a call
// that was charged with them, or by a statistics row that holds them. A call is charged
// with the rise of its own extension's counter over the value this had when the call
// began, so that a statistics file that cannot be read or written never makes a call pay
// for the whole counter or for the call before it. Indexed 1..8 (extension 20 + k).
class Abrechnungsstand
{
public:
    // After the statistics file has had its say in a charge pass: the first value of the
    // run comes from its last row when it could be read, otherwise from these counters; a
    // row written moves every present extension on to its counter.
    void Fortschreiben(const Zaehlerstaende& einheiten, int anzahlAnschluesse, const StatistikErgebnis& statistik);

    // Taken when a call's record is made; empty before the first pass of the run.
    std::optional<int> Stand(int k) const { return stand_[static_cast<std::size_t>(k)]; }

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
};
