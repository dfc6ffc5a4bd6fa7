#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes of a log line at a time, in the byte order of little-endian machines (the
// first byte is the lowest): the common layout of a record is checked and read in a few
// words instead of byte by byte.
namespace Wortweise {

inline constexpr bool kMoeglich = std::endian::native == std::endian::little;

inline std::uint64_t Wort(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Bytes of a word whose positions carry 0xFF in the mask.
constexpr std::uint64_t Bytes(std::uint64_t maske, char c)
{
    return maske & (0x0101010101010101ull * static_cast<unsigned char>(c));
}

// The digits of the word at the positions of the mask are '0' to '9', and the other
// bytes of the fixed mask are those of the fixed value.
inline bool Form(std::uint64_t w, std::uint64_t ziffern, std::uint64_t fest, std::uint64_t festWert)
{
    constexpr std::uint64_t kHoch = 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t ziffernHoch = ziffern & kHoch;
    return (w & (ziffernHoch | fest)) == (Bytes(ziffern, '0') | festWert)
           && ((w + 0x0606060606060606ull) & ziffernHoch) == Bytes(ziffern, '0');
}

// 0x80 in each byte that equals c, nothing elsewhere.
inline std::uint64_t Gleich(std::uint64_t w, char c)
{
    constexpr std::uint64_t k7F = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t v = w ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ~(((v & k7F) + k7F) | v | k7F);
}

// Up to eight digits of a word, right-aligned behind blanks: the blanks of a right-aligned
// field are its leading zeros. kKeineZahl when the word holds anything else, a sign too.
constexpr std::uint32_t kKeineZahl = ~std::uint32_t(0);

inline std::uint32_t Achtstellig(std::uint64_t w)
{
    constexpr std::uint64_t kAlle = ~std::uint64_t(0);
    const std::uint64_t blankBits = Gleich(w, ' ');
    const int fuehrend = std::countr_zero(~blankBits & 0x8080808080808080ull) / 8; // the first byte is the lowest
    if (fuehrend < 8 && (blankBits >> (8 * fuehrend)) != 0)
        return kKeineZahl; // a blank between the digits
    const std::uint64_t ziffern = w | 0x1010101010101010ull; // ' ' becomes '0', digits stay
    if (!Form(ziffern, kAlle, 0, 0) || fuehrend == 8)
        return kKeineZahl;
    std::uint64_t x = ziffern - 0x3030303030303030ull;
    x = (x * 10) + (x >> 8);
    x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
         + (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
        >> 32;
    return static_cast<std::uint32_t>(x);
}

inline int ZweiZiffern(std::uint64_t w, int byte)
{
    return int((w >> (8 * byte)) & 0x0F) * 10 + int((w >> (8 * (byte + 1))) & 0x0F);
}

} // namespace Wortweise
