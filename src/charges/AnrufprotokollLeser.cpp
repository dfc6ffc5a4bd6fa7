#include "AnrufprotokollLeser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr qsizetype kPuffergroesse = qsizetype(1) << 20;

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

constexpr std::array<char16_t, 32> kZeichen80bis9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Into the string's own buffer, which keeps its capacity from record to record.
void Windows1252(QByteArrayView bytes, QString& text)
{
    text.resize(bytes.size());
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ziel[i] = b >= 0x80 && b < 0xA0 ? QChar(kZeichen80bis9F[b - 0x80]) : QChar(b);
    }
}

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

bool Leer(QByteArrayView z, qsizetype von, qsizetype bis)
{
    return std::all_of(z.begin() + von, z.begin() + bis, [](char c) { return c == ' '; });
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
    if (t.isEmpty() || t.size() > 12 || !std::all_of(t.begin(), t.end(), Ziffer))
        return std::nullopt;
    qint64 wert = 0;
    for (char c : t)
        wert = wert * 10 + (c - '0');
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
    const qsizetype doppelpunkt = t.indexOf(':');
    if (doppelpunkt < 0)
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
    std::array<QByteArrayView, 3> felder;
    if (t.size() == kAbschlussLaenge) {
        felder = {Getrimmt(t.sliced(0, 6)), Getrimmt(t.sliced(6, 10)), Getrimmt(t.sliced(16, 8))};
    } else {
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

bool Zeitstempel(QByteArrayView z, Anrufsatz& satz)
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
    satz.datum = QDate(Zahl(z, 6, 4), Zahl(z, 3, 2), Zahl(z, 0, 2));
    satz.zeit = QTime(Zahl(z, 11, 2), Zahl(z, 14, 2), Zahl(z, 17, 2));
    return satz.datum.isValid() && satz.zeit.isValid();
}

enum class Zeilenart { Satz, Rahmen, Beschaedigt };

Zeilenart ZeileLesen(QByteArrayView z, Anrufsatz& satz)
{
    if (z.endsWith('\r'))
        z.chop(1);
    if (z.isEmpty() || z.startsWith(kKopfAnfang) || std::all_of(z.begin(), z.end(), [](char c) { return c == '='; }))
        return Zeilenart::Rahmen;
    if (z.size() < kNummerSpalte + kNummerBreiteOhneName + kNamenteilOhneName)
        return Zeilenart::Beschaedigt;
    if (!Zeitstempel(z, satz) || !Leer(z, 19, kNebenstelleSpalte) || !Leer(z, kNebenstelleSpalte + 2, kNummerSpalte))
        return Zeilenart::Beschaedigt;
    if (!Ziffer(z[kNebenstelleSpalte]) || !Ziffer(z[kNebenstelleSpalte + 1]))
        return Zeilenart::Beschaedigt;
    satz.nebenstelle = Zahl(z, kNebenstelleSpalte, 2);
    if (satz.nebenstelle < 21 || satz.nebenstelle > 28)
        return Zeilenart::Beschaedigt;

    qsizetype nummerEnde = kNummerSpalte;
    while (nummerEnde < z.size() && static_cast<unsigned char>(z[nummerEnde]) > ' ')
        ++nummerEnde;
    const qsizetype laenge = nummerEnde - kNummerSpalte;
    if (laenge == 0)
        return Zeilenart::Beschaedigt;

    qsizetype startEnde = 0;
    const qsizetype klammer = nummerEnde + std::max<qsizetype>(kNummerBreiteMitName - laenge, 1);
    if (klammer + kNamenteilMitName <= z.size() && z.sliced(klammer, 3) == QByteArrayView("  [")
        && Leer(z, nummerEnde, klammer)) {
        startEnde = klammer + kNamenteilMitName;
        // The name may hold blanks and brackets of its own; the last "]" before the blanks ends it.
        qsizetype schluss = startEnde - 1;
        while (schluss > klammer + 3 && z[schluss] == ' ')
            --schluss;
        if (z[schluss] != ']' || schluss == klammer + 3)
            return Zeilenart::Beschaedigt;
        Windows1252(z.sliced(klammer + 3, schluss - klammer - 3), satz.name);
    } else {
        startEnde = nummerEnde + std::max<qsizetype>(kNummerBreiteOhneName - laenge, 1) + kNamenteilOhneName;
        if (startEnde > z.size() || !Leer(z, nummerEnde, startEnde))
            return Zeilenart::Beschaedigt;
        satz.name.clear();
    }
    Windows1252(z.sliced(kNummerSpalte, laenge), satz.rufnummer);

    if (startEnde == z.size()) {
        satz.gebuehren.reset();
        return Zeilenart::Satz;
    }
    satz.gebuehren = Abschluss(z.sliced(startEnde));
    return satz.gebuehren ? Zeilenart::Satz : Zeilenart::Beschaedigt;
}

} // namespace

ProtokollLesung AnrufprotokollLesen(QIODevice& quelle, const std::function<void(const Anrufsatz&)>& empfaenger)
{
    ProtokollLesung lesung;
    std::vector<char> puffer(static_cast<std::size_t>(kPuffergroesse));
    char* const daten = puffer.data();
    qsizetype belegt = 0;
    bool zeilenrestVerwerfen = false; // the rest of a line too long for the buffer
    Anrufsatz satz;

    const auto zeile = [&](qsizetype von, qsizetype bis) {
        if (zeilenrestVerwerfen) {
            zeilenrestVerwerfen = false;
            return;
        }
        switch (ZeileLesen(QByteArrayView(daten + von, bis - von), satz)) {
        case Zeilenart::Satz:
            empfaenger(satz);
            break;
        case Zeilenart::Beschaedigt:
            ++lesung.uebersprungen;
            break;
        case Zeilenart::Rahmen:
            break;
        }
    };

    for (;;) {
        const qint64 gelesen = quelle.read(daten + belegt, kPuffergroesse - belegt);
        if (gelesen < 0)
            lesung.bisZumEnde = false;
        const bool ende = gelesen <= 0;
        belegt += std::max<qint64>(gelesen, 0);

        qsizetype anfang = 0;
        while (const void* lf = std::memchr(daten + anfang, '\n', static_cast<std::size_t>(belegt - anfang))) {
            const qsizetype bis = static_cast<const char*>(lf) - daten;
            zeile(anfang, bis);
            anfang = bis + 1;
        }
        if (ende) {
            if (anfang < belegt)
                zeile(anfang, belegt);
            return lesung;
        }
        if (anfang == 0 && belegt == kPuffergroesse) {
            if (!zeilenrestVerwerfen)
                ++lesung.uebersprungen;
            zeilenrestVerwerfen = true;
            belegt = 0;
            continue;
        }
        std::memmove(daten, daten + anfang, static_cast<std::size_t>(belegt - anfang));
        belegt -= anfang;
    }
}
