#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One of the 60 speed dials (codes 301 to 360) as the device keeps it.
struct Kurzwahl
{
    std::string ziffern;       // up to 20 digits
    std::uint8_t babyruf = 0;  // bit i = extension 21 + i
    std::uint8_t kurzwahl = 0; // bit i = extension 21 + i may use it
    std::uint8_t rhythmus = 0; // 0 Standard, 1 to 2 Rhythmus 1 to 2, 3 none, 4 Rhythmus 3
    std::uint8_t sperre = 0;   // non-zero = barred number

    bool operator==(const Kurzwahl&) const = default;
};

// Speed-dial digits go two per byte with the FIRST digit in the HIGH nibble (the opposite of
// the MSN digits); an odd count is padded with a low nibble 0xF.
std::vector<std::uint8_t> kurzwahlZiffernPacken(const std::string& ziffern);
std::string kurzwahlZiffernEntpacken(std::span<const std::uint8_t> bytes, std::size_t anzahl);

// The payload of the answer to a speed-dial entry request.
std::vector<std::uint8_t> kurzwahlAntwort(int nummer, const Kurzwahl& eintrag);

struct KurzwahlSchreiben
{
    int nummer = 0;
    Kurzwahl eintrag;
};

// Reads a write message CC 05 09 n L digits attributes FF. An empty fehler means success.
KurzwahlSchreiben kurzwahlSchreibenLesen(std::span<const std::uint8_t> nutzdaten, std::string& fehler);
