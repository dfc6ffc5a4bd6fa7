#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// One report of the telephone system in diagnostic mode. It travels as two groups whose
// count bytes are not looked at: raw bytes 03 DD kind p1 83 p2 p3 p4.
struct Diagnosesatz
{
    std::uint8_t art = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    std::uint8_t p3 = 0;
    friend constexpr bool operator==(const Diagnosesatz&, const Diagnosesatz&) = default;
};

namespace Diagnoseart {
inline constexpr std::uint8_t Belegung = 2;  // p1 resource, p2 extension, p3 1 = occupied
inline constexpr std::uint8_t Klingeln = 3;  // p1 extension, p3 1 = ringing
inline constexpr std::uint8_t Abheben = 4;   // p1 extension, p3 1 = off-hook, else row cleared
inline constexpr std::uint8_t Ziffer = 5;    // p1 extension, p3 digit 1..10
inline constexpr std::uint8_t ZifferInt = 6; // p1 internal link 0/1, p3 digit 1..10
} // namespace Diagnoseart

inline constexpr int kDiagnosesatzLaenge = 8;

// The records of one received block in order, those without the marker DD left out. A
// piece shorter than a record at the end of the block is ignored.
std::vector<Diagnosesatz> DiagnosesaetzeLesen(QByteArrayView block);
