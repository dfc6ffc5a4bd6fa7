#pragma once

#include <array>

// The counters of the last statistics row before a charge pass: the reference for the
// increases on the charge page and for the units of a finished call. All 0 when the
// statistics file had no row. Indexed 1..8 (extension 20 + k), index 0 unused.
struct Bezugswerte
{
    std::array<int, 9> Bezugsstand{};
    int Bezugssumme = 0;
};
