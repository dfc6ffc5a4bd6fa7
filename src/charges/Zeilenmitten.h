#pragma once

#include "Satzzeile.h"
#include "Summen.h"
#include "Wortweise.h"
#include "Zielarten.h"

#include <array>
#include <cstdint>
#include <vector>

// The middles of the record lines a report has read, number and name in columns 36 to 84,
// each with what its number is in the report and the sums of its calls. A log calls the
// same numbers again and again: a middle is checked and its number looked up the first
// time, and after that only known again by its bytes.
class Zeilenmitten
{
public:
    struct Werte
    {
        Summen summen;
        std::uint32_t nummer = 0; // index of the number in the report
        std::uint8_t nummernlaenge = 0;
        std::uint8_t nameEnde = 0; // as Zeilenmitte::nameEnde
        Zielart zielart = Zielart::Ort;
        bool vorwahlgrund = false; // whether the number's prefix alone marks the call
    };

    Zeilenmitten();

    // The values of the line's middle; nullptr when it was not taken in yet.
    Werte* Finden(const char* zeile);
    // Takes in the line's middle, which Finden() does not know and which was checked.
    Werte& Aufnehmen(const char* zeile, const Werte& werte);

    template <typename F>
    void Jede(F&& f) const
    {
        for (std::size_t i = 0; i < schluessel_.size(); ++i) {
            if (!Frei(i))
                f(werte_[i]);
        }
    }

private:
    // The 49 bytes of a middle as they stand in the line; a first byte 0, which no number
    // starts with, marks a free place.
    struct alignas(64) Schluessel
    {
        std::array<char, 64> bytes{};
    };

    static constexpr int kBytes = Satzzeile::kMitte;
    static_assert(kBytes == 49);

    std::size_t Anfangsplatz(const char* mitte) const;
    bool Frei(std::size_t platz) const { return schluessel_[platz].bytes[0] == 0; }
    std::size_t FreierPlatz(const char* mitte) const;
    void Vergroessern();

    // Open addressing, at most half full, so that a search ends at a free place soon.
    std::vector<Schluessel> schluessel_;
    std::vector<Werte> werte_; // by place, beside the keys: a search reads only keys
    std::size_t belegt_ = 0;
    int bits_ = 0; // schluessel_.size() == 2^bits_
};

// Multiplicative hashing over the first 16 bytes, which hold the number or most of it, and
// 8 bytes of the name.
inline std::size_t Zeilenmitten::Anfangsplatz(const char* mitte) const
{
    using Wortweise::Wort;
    const std::uint64_t h = (Wort(mitte) * 0x9E3779B97F4A7C15ull) ^ (Wort(mitte + 8) * 0xC2B2AE3D27D4EB4Full)
                            ^ (Wort(mitte + 24) * 0xBF58476D1CE4E5B9ull);
    return static_cast<std::size_t>(h >> (64 - bits_));
}

inline Zeilenmitten::Werte* Zeilenmitten::Finden(const char* zeile)
{
    const char* mitte = zeile + Satzzeile::kNummer;
    const std::size_t maske = schluessel_.size() - 1;
    for (std::size_t i = Anfangsplatz(mitte);; i = (i + 1) & maske) {
        // Free first: a line with zeros there is no middle of a place that is free.
        if (Frei(i))
            return nullptr;
        if (Wortweise::NeunundvierzigGleich(mitte, schluessel_[i].bytes.data()))
            return &werte_[i];
    }
}
