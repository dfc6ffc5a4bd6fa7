/*
 * Builds the two kinds of events and hands them out by time; faellige takes what it returns out of
 * the plan, so each event is delivered once.
 */
#include "Ablaufplan.h"

Ereignis bericht(std::uint8_t art, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3)
{
    Ereignis e;
    e.art = Ereignis::Art::Bericht;
    e.bericht = {art, p1, p2, p3};
    return e;
}

Ereignis einheitenErhoehen(int nebenstelle, unsigned anzahl)
{
    Ereignis e;
    e.art = Ereignis::Art::Einheiten;
    e.nebenstelle = nebenstelle;
    e.einheiten = anzahl;
    return e;
}

std::optional<Zeitpunkt> Ablaufplan::naechstes() const
{
    if (plan_.empty())
        return std::nullopt;
    return plan_.begin()->first;
}

std::vector<Ereignis> Ablaufplan::faellige(Zeitpunkt jetzt)
{
    std::vector<Ereignis> faellig;
    // The bound is inclusive: an event set for exactly jetzt is due.
    while (!plan_.empty() && plan_.begin()->first <= jetzt) {
        faellig.push_back(std::move(plan_.begin()->second));
        plan_.erase(plan_.begin());
    }
    return faellig;
}
