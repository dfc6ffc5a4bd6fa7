/*
 * Fills and grows the hash table that knows a line's middle again by its bytes. A middle's index
 * is its position in eintraege_ and summen_, so it stays valid when the places are dealt out anew.
 */
#include "Zeilenmitten.h"

#include <cstring>

namespace {

constexpr int kAnfangsbits = 10;

} // namespace

Zeilenmitten::Zeilenmitten()
    : plaetze_(std::size_t(1) << kAnfangsbits)
    , bits_(kAnfangsbits)
{
}

void Zeilenmitten::Einordnen(std::uint64_t streuwert, std::uint32_t m)
{
    const std::size_t maske = plaetze_.size() - 1;
    std::size_t i = Anfangsplatz(streuwert);
    while (plaetze_[i] != 0)
        i = (i + 1) & maske;
    plaetze_[i] = Marke(streuwert) | (std::uint64_t(m) + 1);
}

std::uint32_t Zeilenmitten::Aufnehmen(const char* zeile, const Mitte& mitte)
{
    // Counts the new middle before it is entered: 512 fit into the first 1024 places, and the
    // 513th doubles them.
    if (2 * (eintraege_.size() + 1) > plaetze_.size())
        Vergroessern();
    const auto m = std::uint32_t(eintraege_.size());
    Eintrag& e = eintraege_.emplace_back();
    std::memcpy(e.bytes.data(), zeile + Satzzeile::kNummer, kBytes);
    e.mitte = mitte;
    summen_.emplace_back();
    Einordnen(Streuwert(e.bytes.data()), m);
    return m;
}

void Zeilenmitten::Vergroessern()
{
    plaetze_.assign(plaetze_.size() * 2, 0);
    ++bits_;
    for (std::size_t m = 0; m < eintraege_.size(); ++m)
        Einordnen(Streuwert(eintraege_[m].bytes.data()), std::uint32_t(m));
}
