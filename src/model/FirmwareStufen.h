#pragma once

// The firmware levels (FirmwareNummer = major * 100 + minor) from which the device offers
// what this program uses.

// Terminal and charge blocks can be read; an older firmware gets only its base block read.
inline constexpr int FirmwareMindestens = 193;
// Call waiting can be set.
inline constexpr int FirmwareAnklopfen = 195;
// 27-byte extension records (forwarding conditions), ringing cadences and speed dials; the
// device also takes groups faster and needs no pause before each byte.
inline constexpr int FirmwareErweitert = 200;
