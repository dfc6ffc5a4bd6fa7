#pragma once

#include <QString>

#include <array>

// What the program knows of speed dial n (code 300 + n) from the settings file: the
// number it last saved ("Kurzwahlen-Rufnummer") and its designation ("Kurzwahlen").
struct Kurzwahl
{
    QString rufnummer;
    QString bezeichnung;
};

// Index 1 to 60; index 0 is unused so that the index is the speed-dial number.
using Kurzwahlverzeichnis = std::array<Kurzwahl, 61>;

struct BenannteNummer
{
    QString nummer;
    QString name; // at most kKurzwahlNameLaenge characters, empty when none was found
};

inline constexpr int kKurzwahlNameLaenge = 60;

// The number of a connection record and the name put to it. A dialled speed-dial code
// 301..360 is replaced by the stored number of that speed dial (with a dash after its
// first digit for an extension without "Spontane Amtsholung", as the number column shows
// an outside line there) and named after it. Any other number is named after the speed
// dial that stores it; of several equal ones the highest number wins.
BenannteNummer NummerBenennen(const QString& gewaehlt, bool spontaneAmtsholung, const Kurzwahlverzeichnis& kurzwahlen);
