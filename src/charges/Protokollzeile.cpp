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

// The three fields stand in 6, 10 and 8 columns. A value too wide for its field pushes the
// ones after it to the right; then blanks part units and costs, and the costs end two
// digits after their decimal sign.
std::optional<Anrufgebuehren> Abschluss(QByteArrayView t)
{
    if (t.size() == kAbschlussLaenge) {
        Anrufgebuehren gebuehren;
        if (AbschlussspaltenLesen(t.data(), gebuehren))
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
// checked as the report checks its common lines. Other separators, and anything this does
// not take, take the way byte by byte, which alone decides that a line is damaged.
bool AnfangSchnell(QByteArrayView z, Protokollsatz& satz)
{
    const char* p = z.data();
    if (!ZeitUndNebenstelleLesen(p, satz.nebenstelle))
        return false;
    // The records of one day follow each other: the date is read and checked once a day.
    // Zeros are no day yet; a day that was checked starts with a digit.
    const std::array<std::uint64_t, 2> tagWorte{Wort(p), Wort(p + 3)};
    if (tagWorte != satz.tagWorte || satz.tagWorte[0] == 0) {
        const int datum = Tageszahl(p);
        satz.tagWorte = {};
        if (datum == 0)
            return false;
        satz.tagWorte = tagWorte;
        satz.jahr = datum / 10000;
        satz.monat = datum / 100 % 100;
        satz.tag = datum % 100;
    }
    satz.sekundeDesTages = SekundeDesTages(p);
    return true;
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
    if (AnfangSchnell(z, satz))
        return true;
    satz.tagWorte = {};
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
// columns, which MitteLesen takes. A line that does not fit is left to the general way
// (returns false), which alone decides that it is damaged.
bool MitteSchnell(QByteArrayView z, Protokollsatz& satz)
{
    Zeilenmitte mitte;
    if (!MitteLesen(z.data(), mitte))
        return false;
    satz.rufnummer = z.sliced(kNummerSpalte, mitte.nummernlaenge);
    satz.name = mitte.nameEnde != 0 ? z.sliced(Satzzeile::kName, mitte.nameEnde - Satzzeile::kName) : QByteArrayView();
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
