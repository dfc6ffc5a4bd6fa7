#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

// Packed decimal digits as the device stores MSNs, forwarding numbers and PINs: two
// digits per byte, the first of a pair in the low nibble, 0xF marking an empty position.
// (Speed-dial numbers use the opposite nibble order and are not handled here.)

inline constexpr std::uint8_t LeereZiffer = 0x0F;

// Text of all digits in the bytes, low nibble first; empty positions (0xF) are dropped
// wherever they stand. Nibbles 0xA..0xE become ':' .. '>'.
QString ZiffernEntpacken(std::span<const std::uint8_t> bytes);

// The same digits with every empty position shown as '?' (PIN display: nothing removed).
QString ZiffernAnzeigen(std::span<const std::uint8_t> bytes);

// n/2 bytes holding the first n characters of text, filled up with empty positions.
// Each character keeps to its own nibble: '0'..'9' give their value, a space gives 0,
// '?' gives an empty position, and any other character its code - '0' modulo 16.
QByteArray ZiffernPacken(const QString& text, int n);

// Writes ZiffernPacken(text, 2 * ziel.size()) into ziel.
void ZiffernPackenNach(const QString& text, std::span<std::uint8_t> ziel);
