#pragma once

#include "Kurzwahl.h"

#include <array>
#include <cstdint>
#include <span>

// The configuration memory of the telephone system as it travels: the payload of the
// base, terminal and charge blocks and the 60 speed dials.
class Geraetespeicher
{
public:
    static constexpr std::size_t grundGroesse = 225;
    static constexpr std::size_t endgeraetGroesse = 375;
    static constexpr std::size_t gebuehrenGroesse = 168;
    static constexpr std::size_t abbildGroesse = 1024;

    std::array<std::uint8_t, grundGroesse> grund{};
    std::array<std::uint8_t, endgeraetGroesse> endgeraet{};
    std::array<std::uint8_t, gebuehrenGroesse> gebuehren{};
    std::array<Kurzwahl, 61> kurzwahlen{}; // index 1 to 60

    int firmwareNummer() const { return grund[4] * 100 + grund[5]; }
    // A configuration file may hold anything here; there are never more than eight records.
    int anschluesse() const { return grund[2] < 8 ? grund[2] : 8; }
    int satzLaenge() const { return firmwareNummer() < 200 ? 24 : 27; }

    // The extension record of extension 21 + g in the terminal block.
    std::span<std::uint8_t> satz(int g);

    unsigned einheiten(int g) const;
    void einheitenErhoehen(int g, unsigned anzahl);

    // Takes the blocks out of a configuration file (offsets 0, 300 and 800 of the image).
    void abbildUebernehmen(std::span<const std::uint8_t, abbildGroesse> abbild);
};

// A believable Quarn 2620 (or 2610 with three ports) with a lived-in configuration.
Geraetespeicher beispielAnlage(int firmwareHaupt, int firmwareNeben, int anschluesse);
