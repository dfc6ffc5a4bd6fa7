#pragma once

// The device's extensions are addressed by the index k = 1..8; the user knows extension k
// by its number 20 + k, which names it in the settings, the call log, the statistics and
// the controls.
inline constexpr int ErsteNebenstelle = 21;
inline constexpr int LetzteNebenstelle = 28;

constexpr int Nebenstellennummer(int k)
{
    return ErsteNebenstelle - 1 + k;
}

constexpr int AnschlussIndex(int nebenstelle)
{
    return nebenstelle - (ErsteNebenstelle - 1);
}
