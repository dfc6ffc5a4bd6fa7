#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight bytes of a log line at a time, in the byte order of little-endian machines (the
// first byte is the lowest), and bit masks of sixteen: the common layout of a record is
// checked and read in a few words instead of byte by byte.
namespace Wortweise {

inline constexpr bool kMoeglich = std::endian::native == std::endian::little;

inline std::uint64_t Wort(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// 0x80 in each byte that equals c, nothing elsewhere.
inline std::uint64_t Gleich(std::uint64_t w, char c)
{
    constexpr std::uint64_t k7F = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t v = w ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ~(((v & k7F) + k7F) | v | k7F);
}

// One bit for each of the 16 bytes from p, the first byte the lowest bit: where a blank
// stands, and where a byte up to the blank (one that ends a number) stands.
struct Sechzehn
{
    std::uint32_t blanks = 0;
    std::uint32_t bisBlank = 0;
};

inline Sechzehn Bytemasken(const char* p)
{
#if defined(__SSE2__)
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blank = _mm_set1_epi8(' ');
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, blank))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(w, blank), w)))};
#else
    Sechzehn m;
    for (unsigned i = 0; i < 16; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        m.blanks |= std::uint32_t(c == ' ') << i;
        m.bisBlank |= std::uint32_t(c <= ' ') << i;
    }
    return m;
#endif
}

// Whether none of the n bytes from p, at least 16, equals c; n is known at compile time
// where it is used, so that the loop unrolls.
inline bool Ohne(const char* p, std::size_t n, char c)
{
#if defined(__SSE2__)
    const __m128i zeichen = _mm_set1_epi8(c);
    __m128i gleich = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)), zeichen);
    for (std::size_t i = 0; i + 16 < n; i += 16)
        gleich = _mm_or_si128(gleich, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zeichen));
    return _mm_movemask_epi8(gleich) == 0;
#else
    return std::memchr(p, c, n) == nullptr;
#endif
}

// The 24 bytes from p that the masks keep, as three words; false when one of them is c.
inline bool DreiWorteOhne(const char* p, const std::array<std::uint64_t, 3>& masken, char c,
                          std::array<std::uint64_t, 3>& worte)
{
#if defined(__SSE2__)
    const __m128i vorn = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(masken.data())));
    const __m128i hinten = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 16)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(masken.data() + 2)));
    const __m128i zeichen = _mm_set1_epi8(c);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(vorn, zeichen), _mm_cmpeq_epi8(hinten, zeichen))) != 0)
        return false;
    worte = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(vorn)),
             static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(vorn, vorn))),
             static_cast<std::uint64_t>(_mm_cvtsi128_si64(hinten))};
    return true;
#else
    std::uint64_t gleich = 0;
    for (std::size_t i = 0; i < worte.size(); ++i) {
        worte[i] = Wort(p + 8 * i) & masken[i];
        gleich |= Gleich(worte[i], c);
    }
    return gleich == 0;
#endif
}

// Bounds for each of 16 bytes: after the bits of oder are set in it, a byte lies between
// unten and oben, both included.
struct Schranken
{
    std::array<unsigned char, 16> oder{};
    std::array<unsigned char, 16> unten{};
    std::array<unsigned char, 16> oben{};
};

// The bounds of two patterns of 16 characters, the least and the greatest byte of each
// place; a '*' in both leaves a place free.
constexpr Schranken SchrankenAus(const char (&unten)[17], const char (&oben)[17])
{
    Schranken s;
    for (std::size_t i = 0; i < 16; ++i) {
        const bool frei = unten[i] == '*' && oben[i] == '*';
        s.unten[i] = frei ? 0x00 : static_cast<unsigned char>(unten[i]);
        s.oben[i] = frei ? 0xFF : static_cast<unsigned char>(oben[i]);
    }
    return s;
}

inline bool InSchranken(const char* p, const Schranken& s)
{
#if defined(__SSE2__)
    const auto laden = [](const void* q) { return _mm_loadu_si128(static_cast<const __m128i*>(q)); };
    const __m128i w = _mm_or_si128(laden(p), laden(s.oder.data()));
    const __m128i drin = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(w, laden(s.unten.data())), w),
                                       _mm_cmpeq_epi8(_mm_min_epu8(w, laden(s.oben.data())), w));
    return _mm_movemask_epi8(drin) == 0xFFFF;
#else
    bool drin = true;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto b = static_cast<unsigned char>(static_cast<unsigned char>(p[i]) | s.oder[i]);
        drin &= b >= s.unten[i] && b <= s.oben[i];
    }
    return drin;
#endif
}

// Whether the 49 bytes from a and from b are the same.
inline bool NeunundvierzigGleich(const char* a, const char* b)
{
#if defined(__SSE2__)
    const auto gleich = [a, b](int von) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + von)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + von)));
    };
    return _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(gleich(0), gleich(16)), _mm_and_si128(gleich(32), gleich(33))))
           == 0xFFFF;
#else
    return std::memcmp(a, b, 49) == 0;
#endif
}

// The 24 columns of a completion, "%6d%10.2f%5d:%2.2d": one bit a column for its blanks and
// for its digits, and the values of the three fields with blanks and everything else but
// digits counted as zeros. The values are those of the text only where the bits show it
// to be one.
struct Abschlussziffern
{
    std::uint32_t blanks = 0;
    std::uint32_t ziffern = 0;
    std::uint32_t einheiten = 0;
    std::int64_t kostenCent = 0;
    std::uint32_t sekunden = 0;
};

inline Abschlussziffern AbschlussZiffern(const char* p)
{
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i vorn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));       // columns 0 to 15
    const __m128i hinten = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)); // columns 8 to 23
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i zv = _mm_sub_epi8(vorn, _mm_set1_epi8('0'));
    const __m128i zh = _mm_sub_epi8(hinten, _mm_set1_epi8('0'));
    const __m128i istZv = _mm_cmpeq_epi8(_mm_min_epu8(zv, _mm_set1_epi8(9)), zv);
    const __m128i istZh = _mm_cmpeq_epi8(_mm_min_epu8(zh, _mm_set1_epi8(9)), zh);
    Abschlussziffern a;
    a.blanks = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(vorn, blank)))
               | (std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(hinten, blank))) << 8);
    a.ziffern = std::uint32_t(_mm_movemask_epi8(istZv)) | (std::uint32_t(_mm_movemask_epi8(istZh)) << 8);
    // The digits' values, in each 16-bit lane ten times the first plus the second: the
    // pairs P0 to P7 of columns 0 and 1, 2 and 3 and so on.
    const auto paare = [](__m128i d) {
        return _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                             _mm_srli_epi16(d, 8));
    };
    const __m128i pv = paare(_mm_and_si128(zv, istZv));
    const __m128i ph = paare(_mm_and_si128(zh, istZh));
    // Units are P0 P1 P2 of the front, cents P3 P4 P5, P6 (ten times the digit before the
    // decimal sign) and P7; of the back (column 8 on) minutes are P4 P5 and P6 (ten times
    // the digit before the colon), seconds P7. Pairs of them in 32 bits each:
    const __m128i v = _mm_madd_epi16(pv, _mm_setr_epi16(100, 1, 1, 0, 100, 1, 10, 1)); // P0P1, P2, P4P5, P6P7
    const __m128i h = _mm_madd_epi16(ph, _mm_setr_epi16(0, 0, 0, 0, 6000, 60, 6, 1));   // as seconds
    const auto hoch = [](__m128i x) { return std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(x, x))); };
    const auto niedrig = [](std::uint64_t w) { return w & 0xFFFFFFFFu; };
    const auto vorn64 = std::uint64_t(_mm_cvtsi128_si64(v));
    const std::uint64_t hinten64 = hoch(v);
    const std::uint64_t dauer = hoch(h);
    a.einheiten = std::uint32_t(niedrig(vorn64) * 100 + (vorn64 >> 32));
    a.kostenCent = std::int64_t(std::uint64_t(_mm_extract_epi16(pv, 3)) * 10000000 + niedrig(hinten64) * 1000
                                + (hinten64 >> 32));
    a.sekunden = std::uint32_t(niedrig(dauer) * 10 + (dauer >> 32));
    return a;
#else
    Abschlussziffern a;
    const auto ziffer = [p](int i) { return p[i] >= '0' && p[i] <= '9'; };
    for (int i = 0; i < 24; ++i) {
        a.blanks |= std::uint32_t(p[i] == ' ') << i;
        a.ziffern |= std::uint32_t(ziffer(i)) << i;
    }
    const auto wert = [p, ziffer](int von, int bis) {
        std::int64_t w = 0;
        for (int i = von; i < bis; ++i)
            w = w * 10 + (ziffer(i) ? p[i] - '0' : 0);
        return w;
    };
    a.einheiten = std::uint32_t(wert(0, 6));
    a.kostenCent = wert(6, 13) * 100 + wert(14, 16);
    a.sekunden = std::uint32_t(wert(16, 21) * 60 + wert(22, 24));
    return a;
#endif
}

} // namespace Wortweise
