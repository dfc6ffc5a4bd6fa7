/*
 * Holds the open records in the order they began and marks them due, until a charge pass takes
 * them out through FaelligeEntnehmen(). After a pause UngewissMachen() notes counter and time on
 * the outside calls under way; each later sign that one is over goes through UngewissBeenden(),
 * which turns these notes into the record's end.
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
        // A record on this line that is already due is passed over, so it still gets its charges.
        const auto laufend = std::ranges::find_if(
            offen_, [amtsleitung](const Offen& o) { return o.amtsleitung == amtsleitung && !o.beendet; });
        if (laufend != offen_.end()) {
            ersetzt = laufend->verbindung;
            offen_.erase(laufend);
        }
    }
    offen_.push_back({amtsleitung, !IstAmtsleitung(amtsleitung), verbindung, false, 0, {}});
    return ersetzt;
}

void OffeneVerbindungen::Beenden(int amtsleitung)
{
    for (Offen& o : offen_) {
        if (o.amtsleitung == amtsleitung)
            o.beendet = true;
    }
}

bool OffeneVerbindungen::UngewissMachen(const std::array<int, 9>& einheiten, const QDateTime& jetzt)
{
    for (Offen& o : offen_) {
        // A record already uncertain keeps its notes when another pause follows.
        if (!o.beendet && !o.ungewiss && !o.verbindung.intern) {
            o.ungewiss = true;
            // The clamp keeps the index within the nine counters: an extension of 12 would read
            // the one at 8.
            o.zaehler = einheiten[static_cast<std::size_t>(std::clamp(o.verbindung.nebenstelle, 0, 8))];
            o.seit = jetzt;
        }
    }
    return Ungewiss();
}

void OffeneVerbindungen::UngewissBeenden(Offen& o)
{
    // Had it gone on after the mode was entered again, its release would have been seen.
    o.beendet = true;
    // Beenden() does not set this value, so Erschlossen() can tell an inferred end by it.
    o.verbindung.endstand = o.zaehler;
    o.verbindung.ende = o.seit;
}

bool OffeneVerbindungen::Ungewiss() const
{
    return std::ranges::any_of(offen_, [](const Offen& o) { return o.ungewiss && !o.beendet; });
}

bool OffeneVerbindungen::Erschlossen() const
{
    return std::ranges::any_of(offen_, [](const Offen& o) { return o.beendet && o.verbindung.endstand; });
}

bool OffeneVerbindungen::Ungewiss(int nebenstelle) const
{
    return std::ranges::any_of(offen_, [nebenstelle](const Offen& o) {
        return o.ungewiss && !o.beendet && o.verbindung.nebenstelle == nebenstelle;
    });
}

void OffeneVerbindungen::Abgehoben(int nebenstelle)
{
    Ruhig(nebenstelle);
}

void OffeneVerbindungen::LeitungGenommen(int amtsleitung, int nebenstelle)
{
    for (Offen& o : offen_) {
        // The call's own extension on the line is no sign of an end, as the call itself would look
        // the same.
        if (o.ungewiss && !o.beendet && o.amtsleitung == amtsleitung && o.verbindung.nebenstelle != nebenstelle)
            UngewissBeenden(o);
    }
}

void OffeneVerbindungen::Ruhig(int nebenstelle)
{
    for (Offen& o : offen_) {
        if (o.ungewiss && !o.beendet && o.verbindung.nebenstelle == nebenstelle)
            UngewissBeenden(o);
    }
}

void OffeneVerbindungen::Nachschau(const std::array<int, 9>& einheiten)
{
    for (Offen& o : offen_) {
        if (!o.ungewiss || o.beendet)
            continue;
        const int zaehler = einheiten[static_cast<std::size_t>(std::clamp(o.verbindung.nebenstelle, 0, 8))];
        // With 40 noted, a read of 40 ends the call at 40; a read of 43 leaves it uncertain and
        // becomes the value the next read is compared with.
        if (zaehler == o.zaehler)
            UngewissBeenden(o);
        o.zaehler = zaehler;
    }
}

void OffeneVerbindungen::AlleBeenden()
{
    // Uncertain records become due here as well, but without an end counter or end time.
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
    // Must match the condition of the loop above, or a record would be lost or handed out twice.
    std::erase_if(offen_, [](const Offen& o) { return o.beendet; });
    return faellig;
}
