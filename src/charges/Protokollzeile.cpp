#include "Protokollzeile.h"

#include "Wortweise.h"

#include "model/Nebenstellen.h"
#include "model/Windows1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The completion in its 24 columns, "%6d%10.2f%5d:%2.2d", word by word from column t - 2,
// where the blanks of the name part stand before the units. Signs and anything unusual are
// left to the general way.
std::optional<Anrufgebuehren> AbschlussSpalten(const char* t)
{
    // The bytes of the field before are blanked out.
    const std::uint32_t einheiten = Achtstellig(Wort(t - 2));
    const std::uint32_t euro = Achtstellig((Wort(t + 5) & ~0xFFull) | 0x20);
    const std::uint32_t minuten = Achtstellig((Wort(t + 13) & ~0xFFFFFFull) | 0x202020);
    const char* cent = t + 13;
    const char* sekunden = t + 21;
    if (einheiten == kKeineZahl || euro == kKeineZahl || minuten == kKeineZahl || (cent[0] != ',' && cent[0] != '.')
        || !Ziffer(cent[1]) || !Ziffer(cent[2]) || sekunden[0] != ':' || !Ziffer(sekunden[1]) || !Ziffer(sekunden[2])
        || sekunden[1] > '5')
        return std::nullopt;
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

bool Schaltjahr(int jahr)
{
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}


// The common case in five words: "dd.mm.yyyy hh:mm:ss        NN       ", colons as time
// separators. Other separators take the way byte by byte.
bool AnfangSchnell(QByteArrayView z, Protokollsatz& satz)
{
    constexpr std::uint64_t b0 = 0xFFull, b1 = b0 << 8, b2 = b0 << 16, b3 = b0 << 24, b4 = b0 << 32, b5 = b0 << 40,
                            b6 = b0 << 48, b7 = b0 << 56;
    const std::uint64_t a = Wort(z.data());      // dd.mm.yy
    const std::uint64_t b = Wort(z.data() + 8);  // yy hh:mm
    const std::uint64_t c = Wort(z.data() + 16); // :ss_____
    const std::uint64_t d = Wort(z.data() + 24); // ___NN___
    const std::uint64_t e = Wort(z.data() + 28); // N_______ up to column 35
    const std::uint64_t t = b2 | b5;
    if (!Form(a, b0 | b1 | b3 | b4 | b6 | b7, t, Bytes(t, '.'))
        || !Form(b, b0 | b1 | b3 | b4 | b6 | b7, t, Bytes(b2, ' ') | Bytes(b5, ':'))
        || !Form(c, b1 | b2, ~(b1 | b2), Bytes(b0, ':') | Bytes(~(b0 | b1 | b2), ' '))
        || !Form(d, b3 | b4, ~(b3 | b4), Bytes(~(b3 | b4), ' ')) || !Form(e, 0, ~b0, Bytes(~b0, ' ')))
        return false;
    satz.tag = ZweiZiffern(a, 0);
    satz.monat = ZweiZiffern(a, 3);
    satz.jahr = ZweiZiffern(a, 6) * 100 + ZweiZiffern(b, 0);
    const int stunde = ZweiZiffern(b, 3);
    const int minute = ZweiZiffern(b, 6);
    const int sekunde = ZweiZiffern(c, 1);
    satz.sekundeDesTages = stunde * 3600 + minute * 60 + sekunde;
    satz.nebenstelle = ZweiZiffern(d, 3);
    return stunde < 24 && minute < 60 && sekunde < 60;
}

bool DatumGueltig(const Protokollsatz& satz)
{
    static constexpr std::array<int, 13> kTageImMonat{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (satz.monat < 1 || satz.monat > 12 || satz.tag < 1 || satz.jahr < 1)
        return false;
    return satz.tag <= kTageImMonat[static_cast<std::size_t>(satz.monat)] + (satz.monat == 2 && Schaltjahr(satz.jahr) ? 1 : 0);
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
    if (!kMoeglich || !AnfangSchnell(z, satz)) {
        if (!Zeitstempel(z, satz) || !Leer(z, 19, kNebenstelleSpalte) || !Leer(z, kNebenstelleSpalte + 2, kNummerSpalte)
            || !Ziffer(z[kNebenstelleSpalte]) || !Ziffer(z[kNebenstelleSpalte + 1]))
            return false;
        satz.nebenstelle = Zahl(z, kNebenstelleSpalte, 2);
    }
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

} // namespace

Zeilenart ProtokollzeileLesen(QByteArrayView z, Protokollsatz& satz)
{
    if (z.endsWith('\r'))
        z.chop(1);
    // Records start with a digit; only the header and the rule do not.
    if (z.isEmpty() || (!Ziffer(z[0]) && (z.startsWith(kKopfAnfang) || std::all_of(z.begin(), z.end(), [](char c) {
                                              return c == '=';
                                          }))))
        return Zeilenart::Rahmen;
    if (z.size() < kNummerSpalte + kNummerBreiteOhneName + kNamenteilOhneName)
        return Zeilenart::Beschaedigt;
    if (!Anfang(z, satz))
        return Zeilenart::Beschaedigt;

    const qsizetype nummerEnde = NummerEnde(z);
    const qsizetype laenge = nummerEnde - kNummerSpalte;
    if (laenge == 0)
        return Zeilenart::Beschaedigt;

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
            return Zeilenart::Beschaedigt;
        satz.name = z.sliced(name, ende - name);
    } else {
        startEnde = nummerEnde + std::max<qsizetype>(kNummerBreiteOhneName - laenge, 1) + kNamenteilOhneName;
        if (startEnde > z.size() || !Leer(z, nummerEnde, startEnde))
            return Zeilenart::Beschaedigt;
        satz.name = {};
    }
    satz.rufnummer = z.sliced(kNummerSpalte, laenge);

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
