#pragma once

#include <array>
#include <cstdint>

// The messages the program sends to the telephone system. Short commands go out as
// fixed 4-byte frames (count byte first, unused positions 0); longer ones through
// Uebertragung::BlockSenden, starting with their message type.

using Rahmen = std::array<std::uint8_t, 4>;

// A message of two frames; they are sent 40 ms apart.
struct Doppelrahmen
{
    Rahmen erster;
    Rahmen zweiter;
    friend constexpr bool operator==(const Doppelrahmen&, const Doppelrahmen&) = default;
};

// The four activation bytes c1..c4 the device demands to enter diagnostic mode.
using Freischaltcode = std::array<std::uint8_t, 4>;

// Message types: the first payload byte of a message.
namespace Nachrichtentyp {
inline constexpr std::uint8_t Grundkonfiguration = 0x09;
inline constexpr std::uint8_t Endgeraetekonfiguration = 0x07;
inline constexpr std::uint8_t Gebuehreneinheiten = 0x05;
inline constexpr std::uint8_t Ende = 0x0C;
inline constexpr std::uint8_t Kurzwahl = 0xCC;
inline constexpr std::uint8_t Diagnose = 0xDD;
} // namespace Nachrichtentyp

// Raw sizes of the answers, count bytes included, over which they are unpacked.
namespace Rohlaenge {
inline constexpr int Grundkonfiguration = 300;
inline constexpr int Endgeraetekonfiguration = 500;
inline constexpr int Gebuehreninformationen = 224;
inline constexpr int Kurzwahleintrag = 41;
} // namespace Rohlaenge

// First payload byte of a genuine charge block (the block's second raw byte).
inline constexpr std::uint8_t kGebuehrenKennung = 0x15;

// Payload bytes of the base-block message: type 9 and base-block bytes 1 to 106.
inline constexpr int kGrundkonfigurationNachrichtLaenge = 107;

// The end of a configuration transfer, a one-byte message.
inline constexpr std::array<std::uint8_t, 1> kEndeNachricht{Nachrichtentyp::Ende};

// Start of the message that writes a speed-dial entry; the entry number follows.
inline constexpr std::array<std::uint8_t, 3> kKurzwahlSchreibenKopf{Nachrichtentyp::Kurzwahl, 0x05, 0x09};

namespace Befehl {

inline constexpr Rahmen GrundkonfigurationLesen{0x83, 0x0A, 0x00, 0x00};
inline constexpr Rahmen EndgeraetekonfigurationLesen{0x83, 0x08, 0x00, 0x00};
inline constexpr Rahmen GebuehrenLesen{0x83, 0x06, 0x00, 0x00};
inline constexpr Rahmen KurzwahlOeffnen{0x83, 0x02, 0x02, 0x00};

// Reads speed-dial entry n (1 to 60): CC 06 03 n FF.
constexpr Doppelrahmen KurzwahlEintragLesen(int n)
{
    return {{0x03, Nachrichtentyp::Kurzwahl, 0x06, 0x03}, {0x82, static_cast<std::uint8_t>(n), 0xFF, 0x00}};
}

// DD 00 c1 c2 c3 c4.
constexpr Doppelrahmen DiagnoseEin(const Freischaltcode& c)
{
    return {{0x03, Nachrichtentyp::Diagnose, 0x00, c[0]}, {0x83, c[1], c[2], c[3]}};
}

// DD 01 00 00 00 00.
inline constexpr Doppelrahmen DiagnoseAus{{0x03, Nachrichtentyp::Diagnose, 0x01, 0x00}, {0x83, 0x00, 0x00, 0x00}};

// Rings (an) or silences extension index e, 0 for 21 to 7 for 28: DD 03 e 00 s 00.
constexpr Doppelrahmen Klingeln(int e, bool an)
{
    return {{0x03, Nachrichtentyp::Diagnose, 0x03, static_cast<std::uint8_t>(e)},
            {0x83, 0x00, static_cast<std::uint8_t>(an ? 1 : 0), 0x00}};
}

} // namespace Befehl
