#include "Protokollzeile.h"

#include "Satzzeile.h"
#include "Wortweise.h"

#include "model/Nebenstellen.h"
#include "model/Windows1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>

using namespace Wortweise;

namespace {

// Fixed columns of a record start.
constexpr int kNebenstelleSpalte = 27;
constexpr int kNummerSpalte = 36;
// Number and the spaces after it fill 20 columns before a name and 24 without one; a name
// part is "  [", the name, "]" and spaces up to 29 characters; without a name 25 spaces.
constexpr int kNummerBreiteMitName = 20;
constexpr int kNummerBreiteOhneName = 24;
constexpr int kNamenteilMitName = 29;
constexpr int kNamenteilOhneName = 25;
constexpr int kAbschlussLaenge = 24;
// Number and name part of a number shorter than its columns, up to the completion.
constexpr qsizetype kFesteSpalten = kNummerBreiteOhneName + kNamenteilOhneName;

const QByteArrayView kKopfAnfang("   Datum");

// Blanks are compared eight at a time, as most of a record line is blanks.
bool Leer(QByteArrayView z, qsizetype von, qsizetype bis)
{
    constexpr std::uint64_t kAchtBlanks = 0x2020202020202020ull;
    qsizetype i = von;
    for (; i + 8 <= bis; i += 8) {
        if (Wort(z.data() + i) != kAchtBlanks)
            return false;
    }
    for (; i < bis; ++i) {
        if (z[i] != ' ')
            return false;
    }
    return true;
}

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}


int Zahl(QByteArrayView z, qsizetype von, qsizetype laenge)
{
    int wert = 0;
    for (qsizetype i = von; i < von + laenge; ++i)
        wert = wert * 10 + (z[i] - '0');
    return wert;
}

// A signed decimal integer filling the whole text.
std::optional<qint64> Ganzzahl(QByteArrayView t)
{
    const bool negativ = t.startsWith('-');
    if (negativ)
        t = t.sliced(1);
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    qint64 wert = 0;
    for (char c : t) {
        const auto ziffer = static_cast<unsigned>(c - '0');
        if (ziffer > 9)
            return std::nullopt;
        wert = wert * 10 + ziffer;
    }
    return negativ ? -wert : wert;
}

// "%10.2f" with either decimal sign, in cents.
std::optional<qint64> Betrag(QByteArrayView t)
{
    if (t.size() < 4 || (t[t.size() - 3] != ',' && t[t.size() - 3] != '.'))
        return std::nullopt;
    const bool negativ = t.startsWith('-');
    const auto ganz = Ganzzahl(t.first(t.size() - 3).sliced(negativ ? 1 : 0));
    const QByteArrayView cent = t.last(2);
    if (!ganz || !Ziffer(cent[0]) || !Ziffer(cent[1]))
        return std::nullopt;
    const qint64 wert = *ganz * 100 + Zahl(cent, 0, 2);
    return negativ ? -wert : wert;
}

// "%d:%2.2d" of seconds div 60 and mod 60; both parts carry the sign of a negative duration.
std::optional<int> Dauer(QByteArrayView t)
{
    qsizetype doppelpunkt = 0;
    while (doppelpunkt < t.size() && t[doppelpunkt] != ':')
        ++doppelpunkt;
    if (doppelpunkt == t.size())
        return std::nullopt;
    const auto minuten = Ganzzahl(t.first(doppelpunkt));
    const QByteArrayView sekundenText = t.sliced(doppelpunkt + 1);
    const auto sekunden = Ganzzahl(sekundenText);
    if (!minuten || !sekunden || sekundenText.size() < 2 || *sekunden <= -60 || *sekunden >= 60
        || *minuten > 1'000'000 || *minuten < -1'000'000)
        return std::nullopt;
    return int(*minuten * 60 + *sekunden);
}

QByteArrayView Getrimmt(QByteArrayView t)
{
    while (!t.isEmpty() && t.front() == ' ')
        t = t.sliced(1);
    while (!t.isEmpty() && t.back() == ' ')
        t.chop(1);
    return t;
}

// The completion in its 24 columns, "%6d%10.2f%5d:%2.2d": its form checked on the bit
// masks of its blanks and digits, its values read word by word. Signs and anything unusual
// are left to the general way.
std::optional<Anrufgebuehren> AbschlussSpalten(const char* t)
{
    const Sechzehn vorn = Bytemasken(t);
    const Sechzehn hinten = Bytemasken(t + 8);
    const std::uint32_t blanks = vorn.blanks | (hinten.blanks << 8);
    const std::uint32_t ziffern = vorn.ziffern | (hinten.ziffern << 8);
    // Units in columns 0 to 5, euros in 6 to 12 before the decimal sign, minutes in 16 to
    // 20 before the colon: right-aligned, so blanks, then digits up to the last column.
    constexpr std::uint32_t kFelder = 0x3Fu | (0x7Fu << 6) | (0x1Fu << 16);
    constexpr std::uint32_t kLetzte = (1u << 5) | (1u << 12) | (1u << 20);
    constexpr std::uint32_t kZiffern = kLetzte | (3u << 14) | (3u << 22); // with cents and seconds
    const char* cent = t + 13;
    const char* sekunden = t + 21;
    const bool felder = (((blanks | ziffern) & kFelder) == kFelder)
                        & ((ziffern & (blanks >> 1) & kFelder & ~kLetzte) == 0); // no blank after a digit
    const bool feste = ((ziffern & kZiffern) == kZiffern) & ((cent[0] == ',') | (cent[0] == '.'))
                       & (sekunden[0] == ':') & (sekunden[1] <= '5');
    if (!(felder & feste))
        return std::nullopt;
    // The bytes of the field before are blanked out.
    const std::uint32_t einheiten = Ziffernwert((Wort(t - 2) & ~0xFFFFull) | 0x2020);
    const std::uint32_t euro = Ziffernwert((Wort(t + 5) & ~0xFFull) | 0x20);
    const std::uint32_t minuten = Ziffernwert((Wort(t + 13) & ~0xFFFFFFull) | 0x202020);
    return Anrufgebuehren{int(einheiten), qint64(euro) * 100 + (cent[1] - '0') * 10 + (cent[2] - '0'),
                          int(minuten) * 60 + (sekunden[1] - '0') * 10 + (sekunden[2] - '0')};
}

// The three fields stand in 6, 10 and 8 columns. A value too wide for its field pushes the
// ones after it to the right; then blanks part units and costs, and the costs end two
// digits after their decimal sign.
std::optional<Anrufgebuehren> Abschluss(QByteArrayView t)
{
    if (kMoeglich && t.size() == kAbschlussLaenge) {
        if (auto gebuehren = AbschlussSpalten(t.data()))
            return gebuehren;
    }
    std::array<QByteArrayView, 3> felder;
    {
        t = Getrimmt(t);
        const qsizetype blank = t.indexOf(' ');
        if (blank < 0)
            return std::nullopt;
        felder[0] = t.first(blank);
        t = Getrimmt(t.sliced(blank));
        qsizetype zeichen = 0;
        while (zeichen < t.size() && t[zeichen] != ',' && t[zeichen] != '.')
            ++zeichen;
        if (zeichen + 3 > t.size())
            return std::nullopt;
        felder[1] = t.first(zeichen + 3);
        felder[2] = Getrimmt(t.sliced(zeichen + 3));
    }
    const auto einheiten = Ganzzahl(felder[0]);
    const auto kosten = Betrag(felder[1]);
    const auto sekunden = Dauer(felder[2]);
    if (!einheiten || !kosten || !sekunden || *einheiten > std::numeric_limits<int>::max()
        || *einheiten < std::numeric_limits<int>::min())
        return std::nullopt;
    return Anrufgebuehren{int(*einheiten), *kosten, *sekunden};
}

bool DatumGueltig(const Protokollsatz& satz)
{
    return ::DatumGueltig(satz.jahr, satz.monat, satz.tag);
}

// The common case: "dd.mm.yyyy hh:mm:ss        NN       ", colons as time separators,
// checked on the bit masks of its digits and blanks. Other separators, and anything this
// does not take, take the way byte by byte, which alone decides that a line is damaged.
bool AnfangSchnell(QByteArrayView z, Protokollsatz& satz)
{
    constexpr auto spalten = [](std::initializer_list<int> liste) {
        std::uint64_t maske = 0;
        for (int spalte : liste)
            maske |= std::uint64_t(1) << spalte;
        return maske;
    };
    constexpr std::uint64_t kZiffern = spalten({0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18, 27, 28});
    constexpr std::uint64_t kBlanks = spalten({10, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34, 35});
    const char* p = z.data();
    const Sechzehn vorn = Bytemasken(p);
    const Sechzehn mitte = Bytemasken(p + 16);
    const Sechzehn hinten = Bytemasken(p + kNummerSpalte - 16);
    const std::uint64_t ziffern = vorn.ziffern | (std::uint64_t(mitte.ziffern) << 16)
                                  | (std::uint64_t(hinten.ziffern) << (kNummerSpalte - 16));
    const std::uint64_t blanks = vorn.blanks | (std::uint64_t(mitte.blanks) << 16)
                                 | (std::uint64_t(hinten.blanks) << (kNummerSpalte - 16));
    constexpr std::uint64_t b0 = 0xFFull, b1 = b0 << 8, t = (b0 << 16) | (b0 << 40);
    const std::uint64_t a = Wort(p);         // dd.mm.yy
    const std::uint64_t b = Wort(p + 8);     // yy hh:mm
    const std::uint64_t uhr = Wort(p + 11);  // hh:mm:ss
    if ((ziffern & kZiffern) != kZiffern || (blanks & kBlanks) != kBlanks || (a & t) != Bytes(t, '.')
        || (uhr & t) != Bytes(t, ':'))
        return false;
    // The records of one day follow each other: the date is read and checked once a day.
    // Its eight digits, the dots left out.
    const std::uint64_t tagesbytes = (a & ~t) | ((b & b0) << 16) | ((b & b1) << 32);
    if (tagesbytes != satz.tagesbytes) {
        satz.tag = ZweiZiffern(a, 0);
        satz.monat = ZweiZiffern(a, 3);
        satz.jahr = ZweiZiffern(a, 6) * 100 + ZweiZiffern(b, 0);
        satz.tagesbytes = DatumGueltig(satz) ? tagesbytes : 0;
        if (satz.tagesbytes == 0)
            return false;
    }
    // "hh:mm:ss" at once: the digits of each pair joined into its low byte.
    std::uint64_t zeit = (uhr - 0x3030303030303030ull) & 0x0F0F000F0F000F0Full;
    zeit = zeit * 10 + (zeit >> 8);
    const int stunde = int(zeit & 0xFF);
    const int minute = int((zeit >> 24) & 0xFF);
    const int sekunde = int((zeit >> 48) & 0xFF);
    satz.sekundeDesTages = stunde * 3600 + minute * 60 + sekunde;
    satz.nebenstelle = (p[kNebenstelleSpalte] - '0') * 10 + (p[kNebenstelleSpalte + 1] - '0');
    return stunde < 24 && minute < 60 && sekunde < 60 && satz.nebenstelle >= ErsteNebenstelle && satz.nebenstelle <= LetzteNebenstelle;
}

bool Zeitstempel(QByteArrayView z, Protokollsatz& satz)
{
    static constexpr std::array<int, 14> ziffern{0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int i : ziffern) {
        if (!Ziffer(z[i]))
            return false;
    }
    // The time separator is the one of the regional settings the log was written with.
    const auto trenner = [](char c) { return !Ziffer(c) && c != ' '; };
    if (z[2] != '.' || z[5] != '.' || z[10] != ' ' || !trenner(z[13]) || !trenner(z[16]))
        return false;
    satz.jahr = Zahl(z, 6, 4);
    satz.monat = Zahl(z, 3, 2);
    satz.tag = Zahl(z, 0, 2);
    const int stunde = Zahl(z, 11, 2);
    const int minute = Zahl(z, 14, 2);
    const int sekunde = Zahl(z, 17, 2);
    satz.sekundeDesTages = stunde * 3600 + minute * 60 + sekunde;
    return stunde < 24 && minute < 60 && sekunde < 60;
}

bool Anfang(QByteArrayView z, Protokollsatz& satz)
{
    if (kMoeglich && AnfangSchnell(z, satz))
        return true;
    satz.tagesbytes = 0;
    if (!Zeitstempel(z, satz) || !Leer(z, 19, kNebenstelleSpalte) || !Leer(z, kNebenstelleSpalte + 2, kNummerSpalte)
        || !Ziffer(z[kNebenstelleSpalte]) || !Ziffer(z[kNebenstelleSpalte + 1]))
        return false;
    satz.nebenstelle = Zahl(z, kNebenstelleSpalte, 2);
    return DatumGueltig(satz) && satz.nebenstelle >= ErsteNebenstelle && satz.nebenstelle <= LetzteNebenstelle;
}

// Where the number starting at the column ends: at the first blank or control character.
qsizetype NummerEnde(QByteArrayView z)
{
    qsizetype i = kNummerSpalte;
    for (; kMoeglich && i + 8 <= z.size(); i += 8) {
        // Bytes below 0x21 (the sign bit of each byte minus 0x21 without its own sign bit).
        const std::uint64_t w = Wort(z.data() + i);
        const std::uint64_t klein = (w - 0x2121212121212121ull) & ~w & 0x8080808080808080ull;
        if (klein)
            return i + std::countr_zero(klein) / 8;
    }
    while (i < z.size() && static_cast<unsigned char>(z[i]) > ' ')
        ++i;
    return i;
}

// Number and name part in the general way; returns where the completion starts, or 0 for
// a damaged line.
qsizetype Mitte(QByteArrayView z, Protokollsatz& satz)
{
    const qsizetype nummerEnde = NummerEnde(z);
    const qsizetype laenge = nummerEnde - kNummerSpalte;
    if (laenge == 0)
        return 0;

    qsizetype startEnde = 0;
    const qsizetype klammer = nummerEnde + std::max<qsizetype>(kNummerBreiteMitName - laenge, 1);
    if (klammer + kNamenteilMitName <= z.size() && z[klammer + 2] == '[' && z[klammer + 1] == ' ' && z[klammer] == ' '
        && Leer(z, nummerEnde, klammer)) {
        startEnde = klammer + kNamenteilMitName;
        // The name may hold blanks and brackets of its own; the last "]", with only blanks
        // after it, ends it.
        const qsizetype name = klammer + 3;
        const void* schluss = memrchr(z.data() + name, ']', static_cast<std::size_t>(startEnde - name));
        const qsizetype ende = schluss ? static_cast<const char*>(schluss) - z.data() : name;
        if (ende == name || !Leer(z, ende + 1, startEnde))
            return 0;
        satz.name = z.sliced(name, ende - name);
    } else {
        startEnde = nummerEnde + std::max<qsizetype>(kNummerBreiteOhneName - laenge, 1) + kNamenteilOhneName;
        if (startEnde > z.size() || !Leer(z, nummerEnde, startEnde))
            return 0;
        satz.name = {};
    }
    satz.rufnummer = z.sliced(kNummerSpalte, laenge);
    return startEnde;
}

// A number shorter than its columns puts the name part and the completion at fixed
// columns. Those 49 columns are then looked at as two bit masks, one bit a column: the
// blanks, and the bytes that end a number. A line that does not fit is left to the
// general way (returns false), which alone decides that it is damaged.
bool MitteSchnell(QByteArrayView z, Protokollsatz& satz)
{
    const char* nummer = z.data() + kNummerSpalte;
    const Sechzehn a = Bytemasken(nummer);
    const Sechzehn b = Bytemasken(nummer + 16);
    const Sechzehn c = Bytemasken(nummer + 32);
    const Sechzehn d = Bytemasken(nummer + kFesteSpalten - 16);
    const std::uint64_t blanks = a.blanks | (std::uint64_t(b.blanks) << 16) | (std::uint64_t(c.blanks) << 32)
                                 | (std::uint64_t(d.blanks) << (kFesteSpalten - 16));
    const auto vor = [](qsizetype spalte) { return (std::uint64_t(1) << spalte) - 1; };
    const std::uint64_t alle = vor(kFesteSpalten);

    const qsizetype laenge =
        std::countr_zero(a.bisBlank | (std::uint64_t(b.bisBlank) << 16) | (std::uint64_t(1) << kNummerBreiteMitName));
    if (laenge == 0 || laenge == kNummerBreiteMitName)
        return false;
    // With or without a name alike, without a branch on it: records with and without names
    // follow each other in no order a processor could foresee.
    constexpr qsizetype kName = kNummerBreiteMitName + 3;
    const bool mitName = nummer[kName - 1] == '[';
    const std::uint64_t nachNummer = alle & ~vor(laenge);
    const std::uint64_t leerSoll = mitName ? nachNummer & vor(kName - 1) : nachNummer;
    const std::uint64_t imNamen = ~blanks & alle & ~vor(kName);
    const qsizetype schluss = std::max<qsizetype>(std::bit_width(imNamen) - 1, kName);
    const bool nameGut = (schluss > kName) & (nummer[schluss] == ']');
    if (((blanks & leerSoll) != leerSoll) | (mitName & !nameGut))
        return false;
    satz.name = mitName ? QByteArrayView(nummer + kName, schluss - kName) : QByteArrayView();
    satz.rufnummer = QByteArrayView(nummer, laenge);
    return true;
}

} // namespace

Zeilenart ProtokollzeileLesen(QByteArrayView z, Protokollsatz& satz)
{
    if (z.endsWith('\r'))
        z.chop(1);
    satz.zeile = z;
    // Records start with a digit; only the header and the rule do not.
    if (z.isEmpty() || (!Ziffer(z[0]) && (z.startsWith(kKopfAnfang) || std::all_of(z.begin(), z.end(), [](char c) {
                                              return c == '=';
                                          }))))
        return Zeilenart::Rahmen;
    if (z.size() < kNummerSpalte + kFesteSpalten)
        return Zeilenart::Beschaedigt;
    if (!Anfang(z, satz))
        return Zeilenart::Beschaedigt;

    qsizetype startEnde = kNummerSpalte + kFesteSpalten;
    if (!MitteSchnell(z, satz)) {
        startEnde = Mitte(z, satz);
        if (startEnde == 0)
            return Zeilenart::Beschaedigt;
    }
    if (startEnde == z.size()) {
        satz.gebuehren.reset();
        return Zeilenart::Satz;
    }
    satz.gebuehren = Abschluss(z.sliced(startEnde));
    return satz.gebuehren ? Zeilenart::Satz : Zeilenart::Beschaedigt;
}

Anrufsatz Protokollsatz::Satz() const
{
    return Anrufsatz{Datum(), Zeit(), nebenstelle, Windows1252::Dekodieren(rufnummer), Windows1252::Dekodieren(name), gebuehren};
}
