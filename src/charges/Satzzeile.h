#pragma once

#include "Wortweise.h"
#include "model/Nebenstellen.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// Most lines of a log are completed records whose number is shorter than its columns: 109
// bytes and a CR, every field in a fixed column. The report takes such a line in one go,
// from the bit masks of its blanks and digits computed once, without the texts and the
// optional values of a Protokollsatz. Anything else, and anything such a line holds that
// this does not take, is left to ProtokollzeileLesen, which alone decides that a line is
// damaged; what this takes, that reads it alike.
struct Satzzeile
{
    std::uint64_t tagesbytes = 0; // the eight digits of the day, dots left out, not yet checked
    int nebenstelle = 0;
    int nummernlaenge = 0; // the number starts at kNummer
    int nameEnde = 0;      // the column of the "]" after a name, which starts at kName; 0 for none
    int einheiten = 0;
    std::int64_t kostenCent = 0;
    int sekunden = 0;

    static constexpr int kNummer = 36;
    static constexpr int kName = 59;
    static constexpr int kBytes = 110; // with the CR
};

inline bool DatumGueltig(int jahr, int monat, int tag)
{
    constexpr int kTageImMonat[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12 || tag < 1 || jahr < 1)
        return false;
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return tag <= kTageImMonat[monat] + (monat == 2 && schaltjahr ? 1 : 0);
}

// 20261103 for the day bytes of 3 November 2026, 0 for a day that does not exist. The last
// two digits of the year stand where the dots were.
inline int Datumszahl(std::uint64_t tagesbytes)
{
    const int tag = Wortweise::ZweiZiffern(tagesbytes, 0);
    const int monat = Wortweise::ZweiZiffern(tagesbytes, 3);
    const int jahr = Wortweise::ZweiZiffern(tagesbytes, 6) * 100 + int((tagesbytes >> 16) & 0x0F) * 10
                     + int((tagesbytes >> 40) & 0x0F);
    return DatumGueltig(jahr, monat, tag) ? jahr * 10000 + monat * 100 + tag : 0;
}

// z holds Satzzeile::kBytes bytes; the line is taken when they are one line with its CR.
// Inlined into the loop over the lines, which it is nearly all of.
[[gnu::always_inline]] inline bool SatzzeileLesen(const char* z, Satzzeile& s)
{
    using namespace Wortweise;
    // Every column but those of the name is checked to be no LF below; the name is the one
    // place where an LF, which would end the line early, could hide.
    constexpr int kNamensspalten = 56;
    if (!kMoeglich || z[Satzzeile::kBytes - 1] != '\r' || !Ohne(z + kNamensspalten, 32, '\n'))
        return false;
    // "dd.mm.yyyy hh:mm:ss        NN       ".
    const bool anfang = Gleicht(z, "00.00.0000 00:00") && Gleicht(z + 16, ":00        00   ")
                        && Gleicht(z + 20, "       00       ");
    const std::uint64_t a = Wort(z);        // dd.mm.yy
    const std::uint64_t b = Wort(z + 8);    // yy hh:mm
    const std::uint64_t uhr = Wort(z + 11); // hh:mm:ss
    std::uint64_t zeit = (uhr - 0x3030303030303030ull) & 0x0F0F000F0F000F0Full;
    zeit = zeit * 10 + (zeit >> 8);
    s.nebenstelle = (z[27] - '0') * 10 + (z[28] - '0');
    const bool werte = ((zeit & 0xFF) < 24) & (((zeit >> 24) & 0xFF) < 60) & (((zeit >> 48) & 0xFF) < 60)
                       & (unsigned(s.nebenstelle - ErsteNebenstelle) <= unsigned(LetzteNebenstelle - ErsteNebenstelle));
    if (!(anfang & werte))
        return false;
    constexpr std::uint64_t b0 = 0xFFull, b1 = b0 << 8, t = (b0 << 16) | (b0 << 40);
    s.tagesbytes = (a & ~t) | ((b & b0) << 16) | ((b & b1) << 32);

    // Columns 32 to 63 and 64 to 127 (up to 109 used), one bit a column.
    const Sechzehn m2 = Bytemasken(z + 32);
    const Sechzehn m3 = Bytemasken(z + 48);
    const Sechzehn m4 = Bytemasken(z + 64);
    const Sechzehn m5 = Bytemasken(z + 80);
    const Sechzehn m6 = Bytemasken(z + 94);
    const std::uint64_t blanks = (std::uint64_t(m2.blanks) << 32) | (std::uint64_t(m3.blanks) << 48);
    const std::uint64_t blanksHinten = m4.blanks | (std::uint64_t(m5.blanks) << 16) | (std::uint64_t(m6.blanks) << 30);
    const std::uint64_t zifferHinten = (std::uint64_t(m5.ziffern) << 16) | (std::uint64_t(m6.ziffern) << 30);

    // Number and name part in 49 columns: the number up to its first blank or control
    // character, blanks up to "  [" with the name, which the last "]" ends, or only blanks.
    constexpr int kSpalten = 49;
    constexpr int kOhneName = 20;
    constexpr int kName = kOhneName + 3;
    const char* nummer = z + Satzzeile::kNummer;
    const std::uint64_t mitte = (blanks >> Satzzeile::kNummer) | (blanksHinten << (64 - Satzzeile::kNummer));
    const auto vor = [](int spalte) { return (std::uint64_t(1) << spalte) - 1; };
    const std::uint64_t alle = vor(kSpalten);
    const int laenge = std::countr_zero(
        ((m2.bisBlank | (std::uint64_t(m3.bisBlank) << 16)) >> (Satzzeile::kNummer - 32)) | (std::uint64_t(1) << kOhneName));
    const bool mitName = nummer[kName - 1] == '[';
    const std::uint64_t nachNummer = alle & ~vor(laenge);
    const std::uint64_t leerSoll = mitName ? nachNummer & vor(kName - 1) : nachNummer;
    const std::uint64_t imNamen = ~mitte & alle & ~vor(kName);
    const int schluss = std::max(int(std::bit_width(imNamen)) - 1, kName);
    const bool nameGut = (schluss > kName) & (nummer[schluss] == ']');
    if ((laenge == 0) | (laenge == kOhneName) | ((mitte & leerSoll) != leerSoll) | (mitName & !nameGut))
        return false;
    s.nummernlaenge = laenge;
    s.nameEnde = mitName ? Satzzeile::kNummer + schluss : 0;
    static_assert(Satzzeile::kNummer + kName == Satzzeile::kName);

    // The completion, "%6d%10.2f%5d:%2.2d": units in its columns 0 to 5, euros in 6 to 12
    // before the decimal sign, minutes in 16 to 20 before the colon, right-aligned, so
    // blanks, then digits up to the last column. Signs and wider values take the general way.
    constexpr int kAbschluss = Satzzeile::kNummer + kSpalten;
    const char* abschluss = z + kAbschluss;
    const std::uint32_t aBlanks = std::uint32_t(blanksHinten >> (kAbschluss - 64)) & 0xFFFFFFu;
    const std::uint32_t aZiffern = std::uint32_t(zifferHinten >> (kAbschluss - 64)) & 0xFFFFFFu;
    constexpr std::uint32_t kFelder = 0x3Fu | (0x7Fu << 6) | (0x1Fu << 16);
    constexpr std::uint32_t kLetzte = (1u << 5) | (1u << 12) | (1u << 20);
    constexpr std::uint32_t kAbschlussZiffern = kLetzte | (3u << 14) | (3u << 22); // with cents and seconds
    const char* cent = abschluss + 13;
    const char* sekunden = abschluss + 21;
    const bool felder = (((aBlanks | aZiffern) & kFelder) == kFelder)
                        & ((aZiffern & (aBlanks >> 1) & kFelder & ~kLetzte) == 0); // no blank after a digit
    const bool feste = ((aZiffern & kAbschlussZiffern) == kAbschlussZiffern) & ((cent[0] == ',') | (cent[0] == '.'))
                       & (sekunden[0] == ':') & (sekunden[1] <= '5');
    if (!(felder & feste))
        return false;
    // The digits of all three fields at once, blanks as zeros, the decimal sign and the
    // colon (byte 5 of the second and third word) as zeros too; then each even byte of a
    // word holds the value of its own and the next digit.
    const auto paare = [](std::uint64_t w, std::uint64_t maske) {
        const std::uint64_t d = ((w | 0x1010101010101010ull) - 0x3030303030303030ull) & maske;
        return d * 10 + (d >> 8);
    };
    constexpr std::uint64_t kOhneZeichen = ~(0xFFull << 40);
    const std::uint64_t p0 = paare(Wort(abschluss), ~std::uint64_t(0));
    const std::uint64_t p1 = paare(Wort(abschluss + 8), kOhneZeichen);
    const std::uint64_t p2 = paare(Wort(abschluss + 16), kOhneZeichen);
    const auto paar = [](std::uint64_t p, int byte) { return std::int64_t((p >> (8 * byte)) & 0xFF); };
    // Units in columns 0 to 5; euros in 6 to 12 and cents in 14 and 15, the pair of 12 and
    // the decimal sign being ten times the digit of 12; minutes in 16 to 20, seconds in 22
    // and 23, likewise.
    s.einheiten = int(paar(p0, 0) * 10000 + paar(p0, 2) * 100 + paar(p0, 4));
    s.kostenCent = paar(p0, 6) * 10000000 + paar(p1, 0) * 100000 + paar(p1, 2) * 1000 + paar(p1, 4) * 10 + paar(p1, 6);
    s.sekunden = int(paar(p2, 0) * 60000 + paar(p2, 2) * 600 + paar(p2, 4) * 6 + paar(p2, 6));
    return true;
}
