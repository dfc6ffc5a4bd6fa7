#pragma once

#include <array>

// The settings of the charge accounting, read once when the window is created; changes
// made by hand in the settings file take effect at the next start. The reader hands the
// price over checked (0..9.99). Per-extension arrays are indexed 1..8 (extension 20 + k),
// index 0 unused.
struct GebuehrenEinstellungen
{
    double Einheitenpreis = 0.0;
    std::array<int, 9> AlteEinheiten{};
    std::array<double, 9> AlteKosten{};
};
