/*
 * Keeps call records in one list, in the order of recording, with a flag for those that a charge
 * pass may complete. Beginnen adds a record, Beenden and AlleBeenden set the flag, and
 * FaelligeEntnehmen hands out and removes the flagged ones.
 */
#include "OffeneVerbindungen.h"

#include <algorithm>

namespace {
constexpr int kAmtsleitungen = 2;

bool IstAmtsleitung(int amtsleitung)
{
    return amtsleitung >= 0 && amtsleitung < kAmtsleitungen;
}
} // namespace

std::optional<OffeneVerbindung> OffeneVerbindungen::Beginnen(int amtsleitung, const OffeneVerbindung& verbindung)
{
    std::optional<OffeneVerbindung> ersetzt;
    if (IstAmtsleitung(amtsleitung)) {
        // An ended record on the same line is passed over: it still waits for its charges, so one
        // line can have several records here.
        const auto laufend = std::ranges::find_if(
            offen_, [amtsleitung](const Offen& o) { return o.amtsleitung == amtsleitung && !o.beendet; });
        if (laufend != offen_.end()) {
            ersetzt = laufend->verbindung;
            offen_.erase(laufend);
        }
    }
    offen_.push_back({amtsleitung, !IstAmtsleitung(amtsleitung), verbindung});
    return ersetzt;
}

void OffeneVerbindungen::Beenden(int amtsleitung)
{
    for (Offen& o : offen_) {
        if (o.amtsleitung == amtsleitung)
            o.beendet = true;
    }
}

void OffeneVerbindungen::AlleBeenden()
{
    for (Offen& o : offen_)
        o.beendet = true;
}

std::vector<OffeneVerbindung> OffeneVerbindungen::FaelligeEntnehmen()
{
    std::vector<OffeneVerbindung> faellig;
    for (const Offen& o : offen_) {
        if (o.beendet)
            faellig.push_back(o.verbindung);
    }
    // Must follow the loop, which copies the due records out.
    std::erase_if(offen_, [](const Offen& o) { return o.beendet; });
    return faellig;
}
