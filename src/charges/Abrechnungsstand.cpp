#include "Abrechnungsstand.h"

#include <algorithm>

void Abrechnungsstand::Fortschreiben(const Zaehlerstaende& einheiten, int anzahlAnschluesse,
                                     const StatistikErgebnis& statistik)
{
    const bool gelesen = (statistik.Status == StatistikStatus::Unveraendert
                          || statistik.Status == StatistikStatus::Angehaengt)
                         && statistik.BezugGefunden;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(std::clamp(anzahlAnschluesse, 0, 8)); ++k) {
        vorDemLauf_[k] = stand_[k].value_or(gelesen ? statistik.Bezug.Bezugsstand[k] : einheiten[k]);
        // Units that rose with no call under way belong to no call: a call the device never
        // reported, or a counter set by hand. The next call starts from here.
        if (offen_[k] == 0)
            stand_[k] = einheiten[k];
        else if (!stand_[k])
            stand_[k] = vorDemLauf_[k];
    }
}

std::optional<int> Abrechnungsstand::Beginnen(int k)
{
    ++offen_[static_cast<std::size_t>(k)];
    return Stand(k);
}

void Abrechnungsstand::Aufgeben(int k)
{
    int& offen = offen_[static_cast<std::size_t>(k)];
    offen = std::max(offen - 1, 0);
}

int Abrechnungsstand::Abrechnen(int k, int zaehler, std::optional<int> standBeiBeginn)
{
    const auto i = static_cast<std::size_t>(k);
    int bezug = standBeiBeginn.value_or(vorDemLauf_[i]);
    // A counter below the last charge was set back on the device: the old mark means nothing.
    if (abgerechnetBis_[i] && *abgerechnetBis_[i] > bezug && *abgerechnetBis_[i] <= zaehler)
        bezug = *abgerechnetBis_[i];
    stand_[i] = zaehler;
    abgerechnetBis_[i] = zaehler;
    Aufgeben(k);
    return bezug;
}
