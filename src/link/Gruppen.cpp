/*
 * Cuts received blocks to a fixed area and strips their count bytes in place.
 */
#include "Gruppen.h"

#include <algorithm>

qsizetype BlockKopieren(std::span<std::uint8_t> bereich, const QByteArray& block)
{
    const auto anzahl = std::min<qsizetype>(block.size(), static_cast<qsizetype>(bereich.size()));
    std::copy_n(reinterpret_cast<const std::uint8_t*>(block.constData()), anzahl, bereich.begin());
    return anzahl;
}

void GruppenEntpacken(std::span<std::uint8_t> bereich, int n)
{
    const auto roh = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), 0, bereich.size());
    std::size_t frei = 0;
    for (std::size_t i = 0; i < roh; ++i) {
        // frei never passes i, so no unread byte is overwritten: eight raw bytes leave payload in
        // 0 to 5 and zeros in 6 and 7.
        if (i % kGruppenGroesse != 0)
            bereich[frei++] = bereich[i];
    }
    std::fill(bereich.begin() + frei, bereich.begin() + roh, std::uint8_t{0});
}
