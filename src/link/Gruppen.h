#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

// Every byte string on the line travels in groups of four: a count byte and three
// payload bytes.
inline constexpr int kGruppenGroesse = 4;
inline constexpr int kNutzbytesProGruppe = 3;
// Count byte of a group that is followed by another one.
inline constexpr std::uint8_t kZaehlbyteWeitere = 0x03;
// Count byte of the last group, plus the number of payload bytes it carries (1 to 3).
inline constexpr std::uint8_t kZaehlbyteLetzte = 0x80;

// The count byte sent before payload position i of a message of anzahl bytes.
constexpr std::uint8_t Zaehlbyte(int i, int anzahl)
{
    return i < anzahl - kNutzbytesProGruppe ? kZaehlbyteWeitere
                                            : static_cast<std::uint8_t>(kZaehlbyteLetzte + (anzahl - i));
}

// Copies a received block to the start of the area, cut to the area's size; the rest
// of the area keeps its contents. Returns the number of bytes copied.
qsizetype BlockKopieren(std::span<std::uint8_t> bereich, const QByteArray& block);

// Removes the count byte of every group among the first n raw bytes of the area: the
// payload moves to the front in its order and the freed positions up to n become 0.
// Nothing beyond n, nor beyond the area, is touched.
void GruppenEntpacken(std::span<std::uint8_t> bereich, int n);
