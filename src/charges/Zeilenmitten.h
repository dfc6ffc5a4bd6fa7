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
    // What a middle is in the report.
    struct Mitte
    {
        std::uint32_t nummer = 0; // index of the number in the report
        std::uint8_t nummernlaenge = 0;
        std::uint8_t nameEnde = 0; // as Zeilenmitte::nameEnde
        Zielart zielart = Zielart::Ort;
        bool vorwahlgrund = false; // whether the number's prefix alone marks the call
    };
    static constexpr std::uint32_t kUnbekannt = ~std::uint32_t(0);

    Zeilenmitten();

    // The middle of the line; kUnbekannt when it was not taken in yet.
    std::uint32_t Finden(const char* zeile) const;
    // Takes in the line's middle, which Finden() does not know and which was checked.
    std::uint32_t Aufnehmen(const char* zeile, const Mitte& mitte);

    const Mitte& Von(std::uint32_t m) const { return eintraege_[m].mitte; }
    Summen& SummenVon(std::uint32_t m) { return summen_[m]; }

    template <typename F>
    void Jede(F&& f) const
    {
        for (std::size_t m = 0; m < eintraege_.size(); ++m)
            f(eintraege_[m].mitte, summen_[m]);
    }

private:
    static constexpr int kBytes = Satzzeile::kMitte;
    static_assert(kBytes == 49);

    // The middle as it stands in the line, and what it is: one cache line.
    struct alignas(64) Eintrag
    {
        std::array<char, kBytes> bytes{};
        Mitte mitte;
    };
    static_assert(sizeof(Eintrag) == 64);

    static std::uint64_t Streuwert(const char* mitte);
    static std::uint64_t Marke(std::uint64_t streuwert) { return (streuwert >> 16) << 32; }
    std::size_t Anfangsplatz(std::uint64_t streuwert) const { return std::size_t(streuwert >> (64 - bits_)); }
    void Einordnen(std::uint64_t streuwert, std::uint32_t m);
    void Vergroessern();

    // Open addressing over small places, at most half full, so that a search ends at a
    // free place soon and mostly reads only them: each holds 32 bits of its middle's hash
    // above the middle's index plus 1; 0 is a free place.
    std::vector<std::uint64_t> plaetze_;
    int bits_ = 0; // plaetze_.size() == 2^bits_
    std::vector<Eintrag> eintraege_;
    std::vector<Summen> summen_; // by middle, beside the entries: only the found one is written
};

// Multiplicative hashing over the first 16 bytes, which hold the number or most of it, and
// 8 bytes of the name.
inline std::uint64_t Zeilenmitten::Streuwert(const char* mitte)
{
    using Wortweise::Wort;
    return (Wort(mitte) * 0x9E3779B97F4A7C15ull) ^ (Wort(mitte + 8) * 0xC2B2AE3D27D4EB4Full)
           ^ (Wort(mitte + 24) * 0xBF58476D1CE4E5B9ull);
}

inline std::uint32_t Zeilenmitten::Finden(const char* zeile) const
{
    const char* mitte = zeile + Satzzeile::kNummer;
    const std::uint64_t streuwert = Streuwert(mitte);
    const std::uint64_t marke = Marke(streuwert);
    const std::size_t maske = plaetze_.size() - 1;
    for (std::size_t i = Anfangsplatz(streuwert);; i = (i + 1) & maske) {
        const std::uint64_t platz = plaetze_[i];
        if (platz == 0)
            return kUnbekannt;
        const auto m = std::uint32_t(platz) - 1;
        if ((platz & ~std::uint64_t(0xFFFFFFFFu)) == marke && Wortweise::NeunundvierzigGleich(mitte, eintraege_[m].bytes.data()))
            return m;
    }
}
