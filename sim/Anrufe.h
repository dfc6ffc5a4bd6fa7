#pragma once

#include "Ablaufplan.h"

#include <array>
#include <string>

struct AnrufAuftrag
{
    int nebenstelle = 0; // index 0 to 7
    std::string nummer;
    unsigned einheiten = 1;
    int gespraechMs = 2000;
    bool ziffernUeberInt = false; // digits reported on the internal link (kind 6)
    double tempo = 1.0;           // scales the pauses between the reports, not the talk time
};

struct InternAuftrag
{
    int von = 0; // index 0 to 7
    int zu = 0;
    int gespraechMs = 2000;
    double tempo = 1.0;
};

// Which exchange lines and internal links are taken until when, so that overlapping
// calls get different ones.
class Leitungen
{
public:
    int intBelegen(Zeitpunkt von, Zeitpunkt bis); // 0 or 1, -1 = none free
    int amtBelegen(Zeitpunkt von, Zeitpunkt bis);

private:
    static int belegen(std::array<Zeitpunkt, 2>& freiAb, Zeitpunkt von, Zeitpunkt bis);
    std::array<Zeitpunkt, 2> intFreiAb_{};
    std::array<Zeitpunkt, 2> amtFreiAb_{};
};

// Plans the reports of a call; the text describes it or says why it cannot take place.
struct Planung
{
    bool gelungen = false;
    std::string text;
};

Planung anrufPlanen(Ablaufplan& plan, Leitungen& leitungen, const AnrufAuftrag& auftrag, Zeitpunkt start);
Planung internPlanen(Ablaufplan& plan, Leitungen& leitungen, const InternAuftrag& auftrag, Zeitpunkt start);

// Record kinds the device reports and resources of kind 2.
namespace Bericht {
constexpr std::uint8_t belegung = 2, klingeln = 3, abheben = 4, ziffer = 5, zifferInt = 6;
constexpr std::uint8_t amt1 = 0, int1 = 2;
} // namespace Bericht
