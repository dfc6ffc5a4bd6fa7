#include "Protokollzeile.h"

#include "model/Nebenstellen.h"
#include "model/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The columns of a record line, counted from 0, as the header's titles stand over them:
// the time stamp in 0 to 18, blanks, the extension in 27 and 28, blanks, the number from 36.
constexpr qsizetype kZeitstempelEnde = 19;
constexpr qsizetype kNebenstelleSpalte = 27;
constexpr qsizetype kNummerSpalte = 36;
// Number and the blanks after it fill 20 columns before a name and 24 without one; a name
// part is "  [", the name, "]" and blanks up to 29 characters; without a name 25 blanks.
constexpr qsizetype kNummerBreiteMitName = 20;
constexpr qsizetype kNummerBreiteOhneName = 24;
constexpr qsizetype kNamenteilMitName = 29;
constexpr qsizetype kNamenteilOhneName = 25;
// The completion, "%6d%10.2f%5d:%2.2d": units, costs and duration, each right-aligned in
// its columns. Only the duration, the last field, may be wider than its columns.
constexpr qsizetype kEinheitenBreite = 6;
constexpr qsizetype kKostenBreite = 10;
constexpr qsizetype kDauerBreite = 8;
constexpr qsizetype kDauerSpalte = kEinheitenBreite + kKostenBreite;
// The shortest record: a number of one digit and no name.
constexpr qsizetype kKuerzesteZeile = kNummerSpalte + kNummerBreiteOhneName + kNamenteilOhneName;
// The widest field the reader takes, a duration of the longest minutes.
constexpr qsizetype kLaengstesFeld = 12;
// More minutes than a call can last: a longer duration is no value of the writer.
constexpr qint64 kHoechsteMinuten = 1'000'000;

const QByteArrayView kKopfAnfang("   Datum");

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// Most of a record line is blanks: they are compared eight at a time with a row of
// blanks, which the compiler does in one comparison.
bool Leer(QByteArrayView z, qsizetype von, qsizetype bis)
{
    constexpr char kAchtBlanks[] = "        ";
    const char* p = z.data() + von;
    const char* const ende = z.data() + bis;
    for (; ende - p >= 8; p += 8) {
        if (std::memcmp(p, kAchtBlanks, 8) != 0)
            return false;
    }
    for (; p < ende; ++p) {
        if (*p != ' ')
            return false;
    }
    return true;
}

int Zahl(QByteArrayView z, qsizetype von, qsizetype laenge)
{
    int wert = 0;
    for (qsizetype i = von; i < von + laenge; ++i)
        wert = wert * 10 + (z[i] - '0');
    return wert;
}

bool DatumGueltig(int jahr, int monat, int tag)
{
    constexpr int kTageImMonat[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12 || tag < 1 || jahr < 1)
        return false;
    if (tag <= kTageImMonat[monat])
        return true;
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return monat == 2 && tag == 29 && schaltjahr;
}

// Two digits from p.
int Zweistellig(const char* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// "dd.mm.yyyy hh:mm:ss"; the time separator is the one of the regional settings the log
// was written with. Every column is looked at, whatever an earlier one held: a time stamp
// is nearly always right, and a loop without exits costs no mispredicted jump.
bool Zeitstempel(const char* z, Protokollsatz& satz)
{
    static constexpr int kZiffern[] = {0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18};
    bool gut = true;
    for (int i : kZiffern)
        gut &= Ziffer(z[i]);
    const bool trenner13 = !Ziffer(z[13]) && z[13] != ' ';
    const bool trenner16 = !Ziffer(z[16]) && z[16] != ' ';
    gut &= (z[2] == '.') & (z[5] == '.') & (z[10] == ' ') & trenner13 & trenner16;
    if (!gut)
        return false;
    satz.tag = Zweistellig(z);
    satz.monat = Zweistellig(z + 3);
    satz.jahr = Zweistellig(z + 6) * 100 + Zweistellig(z + 8);
    const int stunde = Zweistellig(z + 11);
    const int minute = Zweistellig(z + 14);
    const int sekunde = Zweistellig(z + 17);
    satz.sekundeDesTages = stunde * 3600 + minute * 60 + sekunde;
    return stunde < 24 && minute < 60 && sekunde < 60 && DatumGueltig(satz.jahr, satz.monat, satz.tag);
}

bool Anfang(QByteArrayView z, Protokollsatz& satz)
{
    if (!Zeitstempel(z.data(), satz) || !Leer(z, kZeitstempelEnde, kNebenstelleSpalte)
        || !Leer(z, kNebenstelleSpalte + 2, kNummerSpalte) || !Ziffer(z[kNebenstelleSpalte])
        || !Ziffer(z[kNebenstelleSpalte + 1]))
        return false;
    satz.nebenstelle = Zweistellig(z.data() + kNebenstelleSpalte);
    return satz.nebenstelle >= ErsteNebenstelle && satz.nebenstelle <= LetzteNebenstelle;
}

// Number and name part; returns where the completion starts, or 0 for a damaged line.
qsizetype Mitte(QByteArrayView z, Protokollsatz& satz)
{
    // The number runs up to the first blank or control character.
    const char* nummer = z.data() + kNummerSpalte;
    const char* ende = std::find_if(nummer, z.data() + z.size(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    const qsizetype nummerEnde = ende - z.data();
    const qsizetype laenge = nummerEnde - kNummerSpalte;
    if (laenge == 0)
        return 0;
    satz.rufnummer = z.sliced(kNummerSpalte, laenge);

    const qsizetype klammer = nummerEnde + std::max(kNummerBreiteMitName - laenge, qsizetype(1));
    if (klammer + kNamenteilMitName <= z.size() && z[klammer] == ' ' && z[klammer + 1] == ' ' && z[klammer + 2] == '['
        && Leer(z, nummerEnde, klammer)) {
        // The name may hold blanks and brackets of its own; the last "]", with only blanks
        // after it, ends it.
        const qsizetype startEnde = klammer + kNamenteilMitName;
        const qsizetype name = klammer + 3;
        const void* schluss = memrchr(z.data() + name, ']', static_cast<std::size_t>(startEnde - name));
        const qsizetype nameEnde = schluss ? static_cast<const char*>(schluss) - z.data() : name;
        if (nameEnde == name || !Leer(z, nameEnde + 1, startEnde))
            return 0;
        satz.name = z.sliced(name, nameEnde - name);
        return startEnde;
    }
    const qsizetype startEnde = nummerEnde + std::max(kNummerBreiteOhneName - laenge, qsizetype(1)) + kNamenteilOhneName;
    if (startEnde > z.size() || !Leer(z, nummerEnde, startEnde))
        return 0;
    satz.name = {};
    return startEnde;
}

struct Ganzzahl
{
    bool negativ = false;
    qint64 betrag = 0;

    qint64 Wert() const { return negativ ? -betrag : betrag; }
};

// A number right-aligned in its columns: blanks, a minus sign or none, and digits up to
// the last column. Inlined, so that the loops know the width of their field.
[[gnu::always_inline]] inline std::optional<Ganzzahl> Rechtsbuendig(QByteArrayView feld)
{
    if (feld.size() > kLaengstesFeld)
        return std::nullopt;
    qsizetype i = 0;
    while (i < feld.size() && feld[i] == ' ')
        ++i;
    Ganzzahl zahl;
    if (i < feld.size() && feld[i] == '-') {
        zahl.negativ = true;
        ++i;
    }
    if (i == feld.size())
        return std::nullopt;
    for (; i < feld.size(); ++i) {
        if (!Ziffer(feld[i]))
            return std::nullopt;
        zahl.betrag = zahl.betrag * 10 + (feld[i] - '0');
    }
    return zahl;
}

// "%10.2f" with either decimal sign, in cents.
std::optional<qint64> Kosten(QByteArrayView feld)
{
    const qsizetype zeichen = feld.size() - 3;
    const auto ganz = Rechtsbuendig(feld.first(zeichen));
    if (!ganz || (feld[zeichen] != ',' && feld[zeichen] != '.') || !Ziffer(feld[zeichen + 1]) || !Ziffer(feld[zeichen + 2]))
        return std::nullopt;
    const qint64 cent = ganz->betrag * 100 + Zahl(feld, zeichen + 1, 2);
    return ganz->negativ ? -cent : cent;
}

// "%5d:%2.2d" of the seconds div 60 and mod 60, from its column to the end of the line;
// both parts carry the sign of a negative duration, which older versions wrote for a call
// over midnight.
std::optional<int> Dauer(QByteArrayView feld)
{
    if (feld.size() < kDauerBreite)
        return std::nullopt;
    const bool sekundenNegativ = feld[feld.size() - 3] == '-';
    const qsizetype doppelpunkt = feld.size() - (sekundenNegativ ? 4 : 3);
    if (feld[doppelpunkt] != ':' || !Ziffer(feld[feld.size() - 2]) || !Ziffer(feld.back()))
        return std::nullopt;
    const auto minuten = Rechtsbuendig(feld.first(doppelpunkt));
    if (!minuten || minuten->betrag > kHoechsteMinuten)
        return std::nullopt;
    const int sekunden = Zahl(feld, feld.size() - 2, 2);
    if (sekunden >= 60)
        return std::nullopt;
    return int(minuten->Wert() * 60 + (sekundenNegativ ? -sekunden : sekunden));
}

std::optional<Anrufgebuehren> Abschluss(QByteArrayView t)
{
    if (t.size() < kDauerSpalte + kDauerBreite)
        return std::nullopt;
    const auto einheiten = Rechtsbuendig(t.first(kEinheitenBreite));
    const auto kosten = Kosten(t.sliced(kEinheitenBreite, kKostenBreite));
    const auto sekunden = Dauer(t.sliced(kDauerSpalte));
    if (!einheiten || !kosten || !sekunden)
        return std::nullopt;
    return Anrufgebuehren{int(einheiten->Wert()), *kosten, *sekunden};
}

bool Rahmen(QByteArrayView z)
{
    return z.isEmpty() || z.startsWith(kKopfAnfang) || std::all_of(z.begin(), z.end(), [](char c) { return c == '='; });
}

} // namespace

Zeilenart ProtokollzeileLesen(QByteArrayView z, Protokollsatz& satz)
{
    if (z.endsWith('\r'))
        z.chop(1);
    satz.zeile = z;
    // Records start with a digit; only the header and the rule do not.
    if (z.isEmpty() || (!Ziffer(z[0]) && Rahmen(z)))
        return Zeilenart::Rahmen;
    if (z.size() < kKuerzesteZeile || !Anfang(z, satz))
        return Zeilenart::Beschaedigt;
    const qsizetype startEnde = Mitte(z, satz);
    if (startEnde == 0)
        return Zeilenart::Beschaedigt;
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
