#pragma once

#include "Anrufsatz.h"
#include "Wortweise.h"
#include "model/Nebenstellen.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// Most lines of a log are completed records whose number is shorter than its columns: 109
// bytes and a CR, every field in a fixed column. The report takes such a line in one go and
// in four parts, each checked on its own:
//   columns  0 to 10  the day, "dd.mm.yyyy ", which the records of one day share;
//   columns 11 to 35  the time and the extension;
//   columns 36 to 84  the middle, number and name, which repeat from call to call;
//   columns 85 to 109 the completion and the CR.
// Anything else, and anything such a line holds that this does not take, is left to
// ProtokollzeileLesen, which alone decides that a line is damaged; what this takes, that
// reads it alike.
struct Satzzeile
{
    int nebenstelle = 0;
    Anrufgebuehren gebuehren;

    static constexpr int kZeit = 11;
    static constexpr int kNummer = 36;
    static constexpr int kName = 59;
    static constexpr int kAbschluss = 85;
    static constexpr int kBytes = 110; // with the CR
    static constexpr int kMitte = kAbschluss - kNummer;
};

// Where number and name of a middle end.
struct Zeilenmitte
{
    int nummernlaenge = 0; // the number starts at Satzzeile::kNummer
    int nameEnde = 0;      // the column of the "]" after a name, which starts at kName; 0 for none
};

inline bool DatumGueltig(int jahr, int monat, int tag)
{
    constexpr int kTageImMonat[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12 || tag < 1 || jahr < 1)
        return false;
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return tag <= kTageImMonat[monat] + (monat == 2 && schaltjahr ? 1 : 0);
}

// 20261103 for a line that starts "03.11.2026 ", 0 for anything else and for a day that
// does not exist.
inline int Tageszahl(const char* z)
{
    constexpr char kForm[] = "00.00.0000 ";
    for (int i = 0; i < 11; ++i) {
        const bool ziffer = z[i] >= '0' && z[i] <= '9';
        if (kForm[i] == '0' ? !ziffer : z[i] != kForm[i])
            return 0;
    }
    const auto zahl = [z](int spalte) { return (z[spalte] - '0') * 10 + (z[spalte + 1] - '0'); };
    const int tag = zahl(0);
    const int monat = zahl(3);
    const int jahr = zahl(6) * 100 + zahl(8);
    return DatumGueltig(jahr, monat, tag) ? jahr * 10000 + monat * 100 + tag : 0;
}

// The second of the day of a line whose time ZeitUndNebenstelleLesen took.
inline int SekundeDesTages(const char* z)
{
    const auto zahl = [z](int spalte) { return (z[spalte] - '0') * 10 + (z[spalte + 1] - '0'); };
    return zahl(Satzzeile::kZeit) * 3600 + zahl(Satzzeile::kZeit + 3) * 60 + zahl(Satzzeile::kZeit + 6);
}

// "hh:mm:ss        NN       " in columns 11 to 35, a time of day and an extension: each
// byte between its least and its greatest, and the hour below 24.
[[gnu::always_inline]] inline bool ZeitUndNebenstelleLesen(const char* z, int& nebenstelle)
{
    static_assert(ErsteNebenstelle / 10 == LetzteNebenstelle / 10, "the extensions share their tens");
    static constexpr Wortweise::Schranken kZeit = Wortweise::SchrankenAus("00:00:00        ", "29:59:59        ");
    static constexpr Wortweise::Schranken kNebenstelle = [] {
        Wortweise::Schranken g = Wortweise::SchrankenAus("       00       ", "       99       ");
        g.unten[7] = static_cast<unsigned char>('0' + ErsteNebenstelle / 10);
        g.unten[8] = static_cast<unsigned char>('0' + ErsteNebenstelle % 10);
        g.oben[7] = static_cast<unsigned char>('0' + LetzteNebenstelle / 10);
        g.oben[8] = static_cast<unsigned char>('0' + LetzteNebenstelle % 10);
        return g;
    }();
    const char* zeit = z + Satzzeile::kZeit;
    const char* nummer = z + 20; // columns 20 to 35, the extension in 27 and 28
    nebenstelle = (nummer[7] - '0') * 10 + (nummer[8] - '0');
    const bool uhrzeit = Wortweise::InSchranken(zeit, kZeit);
    const bool nebenstelleGut = Wortweise::InSchranken(nummer, kNebenstelle);
    return uhrzeit & nebenstelleGut & ((zeit[0] != '2') | (zeit[1] <= '3'));
}

// Number and name part in columns 36 to 84: the number up to its first blank or control
// character, blanks up to "  [" with the name, which the last "]" ends, or only blanks.
// Reads these columns only, so a line may end after them.
inline bool MitteLesen(const char* z, Zeilenmitte& m)
{
    using namespace Wortweise;
    // The name is the one place where an LF, which would end the line early, could hide.
    if (!Ohne(z + 56, Satzzeile::kAbschluss - 56, '\n'))
        return false;
    constexpr int kSpalten = Satzzeile::kMitte;
    constexpr int kOhneName = 20;
    constexpr int kName = kOhneName + 3;
    static_assert(Satzzeile::kNummer + kName == Satzzeile::kName);
    // The 49 columns as bit masks, one bit a column.
    const char* nummer = z + Satzzeile::kNummer;
    const Sechzehn a = Bytemasken(nummer);
    const Sechzehn b = Bytemasken(nummer + 16);
    const Sechzehn c = Bytemasken(nummer + 32);
    const Sechzehn d = Bytemasken(nummer + kSpalten - 16);
    const std::uint64_t blanks = a.blanks | (std::uint64_t(b.blanks) << 16) | (std::uint64_t(c.blanks) << 32)
                                 | (std::uint64_t(d.blanks) << (kSpalten - 16));
    const auto vor = [](int spalte) { return (std::uint64_t(1) << spalte) - 1; };
    const std::uint64_t alle = vor(kSpalten);
    const int laenge =
        std::countr_zero(a.bisBlank | (std::uint64_t(b.bisBlank) << 16) | (std::uint64_t(1) << kOhneName));
    // With or without a name alike, without a branch on it: records with and without names
    // follow each other in no order a processor could foresee.
    const bool mitName = nummer[kName - 1] == '[';
    const std::uint64_t nachNummer = alle & ~vor(laenge);
    const std::uint64_t leerSoll = mitName ? nachNummer & vor(kName - 1) : nachNummer;
    const std::uint64_t imNamen = ~blanks & alle & ~vor(kName);
    const int schluss = std::max(int(std::bit_width(imNamen)) - 1, kName);
    const bool nameGut = (schluss > kName) & (nummer[schluss] == ']');
    if ((laenge == 0) | (laenge == kOhneName) | ((blanks & leerSoll) != leerSoll) | (mitName & !nameGut))
        return false;
    m.nummernlaenge = laenge;
    m.nameEnde = mitName ? Satzzeile::kNummer + schluss : 0;
    return true;
}

// The 24 columns of a completion, "%6d%10.2f%5d:%2.2d": units in its columns 0 to 5, euros
// in 6 to 12 before the decimal sign, minutes in 16 to 20 before the colon, right-aligned,
// so blanks, then digits up to the last column. Signs and wider values take the general way.
[[gnu::always_inline]] inline bool AbschlussspaltenLesen(const char* abschluss, Anrufgebuehren& g)
{
    const Wortweise::Abschlussziffern a = Wortweise::AbschlussZiffern(abschluss);
    constexpr std::uint32_t kFelder = 0x3Fu | (0x7Fu << 6) | (0x1Fu << 16);
    constexpr std::uint32_t kLetzte = (1u << 5) | (1u << 12) | (1u << 20);
    // Columns 8 to 23: the last digit of the euros, the decimal sign (a ',' with the bit
    // of 2 set is a '.'), the cents, the last digit of the minutes, the colon, the seconds.
    static constexpr Wortweise::Schranken kHinten = [] {
        Wortweise::Schranken s = Wortweise::SchrankenAus("****0.00****0:00", "****9.99****9:59");
        s.oder[5] = static_cast<unsigned char>('.' ^ ',');
        return s;
    }();
    const bool felder = (((a.blanks | a.ziffern) & kFelder) == kFelder)
                        & ((a.ziffern & (a.blanks >> 1) & kFelder & ~kLetzte) == 0); // no blank after a digit
    const bool hinten = Wortweise::InSchranken(abschluss + 8, kHinten);
    g = Anrufgebuehren{int(a.einheiten), a.kostenCent, int(a.sekunden)};
    return felder & hinten & ((a.ziffern & kLetzte) == kLetzte);
}

// The completion of a record line and its CR.
[[gnu::always_inline]] inline bool AbschlussLesen(const char* z, Satzzeile& s)
{
    const bool spalten = AbschlussspaltenLesen(z + Satzzeile::kAbschluss, s.gebuehren);
    return spalten & (z[Satzzeile::kBytes - 1] == '\r');
}
