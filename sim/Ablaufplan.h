#pragma once

#include "Zeit.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Something the device does at a set moment while a call runs.
struct Ereignis
{
    enum class Art { Bericht, Einheiten };
    Art art = Art::Bericht;
    std::array<std::uint8_t, 4> bericht{}; // kind, p1, p2, p3
    int nebenstelle = 0;                   // index 0 to 7, for Einheiten
    unsigned einheiten = 0;
};

Ereignis bericht(std::uint8_t art, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3);
Ereignis einheitenErhoehen(int nebenstelle, unsigned anzahl);

// Events in time order; events planned for the same moment keep the order they were planned in.
class Ablaufplan
{
public:
    void planen(Zeitpunkt wann, Ereignis ereignis) { plan_.emplace(wann, std::move(ereignis)); }
    std::optional<Zeitpunkt> naechstes() const;
    std::vector<Ereignis> faellige(Zeitpunkt jetzt);

private:
    std::multimap<Zeitpunkt, Ereignis> plan_;
};
