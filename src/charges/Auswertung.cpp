/*
 * Adds up a call log into a report. Lines of the common fixed-width form are summed straight from
 * their bytes, and the lines left over arrive as parsed records; both ways apply the same filter
 * and lead to the same entry for a number. Until the end the sums lie scattered over the hash
 * table's places, the cached line middles and the list of numbers. Abschliessen() brings them
 * together and gives the report away, so it has to be the last call on an object.
 */
#include "Auswertung.h"

#include "Satzzeile.h"
#include "Wortweise.h"

#include "model/Nebenstellen.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int kAnfangsbits = 10;

// For a number of n bytes the bytes of the three words of its key that belong to it: the
// key is read in whole words out of the line and the blanks after the number masked off.
using Wortmasken = std::array<std::uint64_t, 3>;
constexpr std::array<Wortmasken, 25> kNummernmasken = [] {
    std::array<Wortmasken, 25> masken{};
    for (std::size_t n = 0; n < masken.size(); ++n) {
        for (std::size_t w = 0; w < 3; ++w) {
            const std::size_t bytes = std::min<std::size_t>(n - std::min(n, 8 * w), 8);
            // A full word is set apart because shifting a 64-bit value by 64 is undefined. For n =
            // 11 the words keep 8, 3 and 0 bytes: all ones, 0xFFFFFF and 0.
            masken[n][w] = bytes == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * bytes)) - 1;
        }
    }
    return masken;
}();

std::size_t Index(int nebenstelle)
{
    return static_cast<std::size_t>(nebenstelle - ErsteNebenstelle);
}

// An open side becomes a bound no day can cross, 0 below and the largest int above, so the
// comparisons need no case for a missing date.
int Datumszahl(QDate datum, int offen)
{
    return datum.isValid() ? datum.year() * 10000 + datum.month() * 100 + datum.day() : offen;
}

} // namespace

Summen Bericht::Gesamt() const
{
    Summen gesamt;
    for (const auto& [nebenstelle, summen] : nebenstellen)
        gesamt += summen;
    return gesamt;
}

// The days are read from filter_, not from the parameter, which is already moved from; this relies
// on filter_ being declared before von_ and bis_.
Auswertung::Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln)
    : filter_(std::move(filter))
    , von_(Datumszahl(filter_.von, 0))
    , bis_(Datumszahl(filter_.bis, std::numeric_limits<int>::max()))
    , zielarten_(zielarten)
    , regeln_(regeln)
    , plaetze_(std::size_t(1) << kAnfangsbits)
    , platzbits_(kAnfangsbits)
{
    nurVorwahlen_ = !filter_.mitAnrufen && !regeln_.NachZeitOderKosten();
    for (int n : filter_.nebenstellen) {
        if (n >= ErsteNebenstelle && n <= LetzteNebenstelle)
            nebenstellenMaske_ |= 1u << Index(n);
    }
    if (filter_.nebenstellen.empty())
        nebenstellenMaske_ = 0xFF;
    bericht_.von = filter_.von;
    bericht_.bis = filter_.bis;
    // Start with a day that was checked: the words compared with a line are never those of
    // a day that was not.
    TagWechseln("01.01.0001 ");
}

void Auswertung::Hinzufuegen(const Protokollsatz& satz)
{
    const int datum = satz.Datumszahl();
    if (datum < von_ || datum > bis_ || (nebenstellenMaske_ & (1u << Index(satz.nebenstelle))) == 0)
        return;
    // Looked up only after the filter, so that a number called solely outside it is not taken in.
    // The sums are a reference into storage that moves when it grows: use them before the next
    // lookup.
    const Nummernwerte nummer = Nummer(satz);
    const Zielart art = nummer.zielart;
    nummer.summen.Hinzufuegen(satz.gebuehren);
    nebenstellen_[Index(satz.nebenstelle)].Hinzufuegen(satz.gebuehren);

    // Most calls are marked by nothing: they cost no text.
    if (!nurVorwahlen_ || nummer.vorwahlgrund)
        Vermerken(satz, art, nummer.index);
}

// Inlined into the loop over the lines: it is nearly all the report does.
[[gnu::always_inline]] inline bool Auswertung::Satzzeile(const char* zeile)
{
    using Wortweise::Wort;
    // The records of one day follow each other: a day is checked once.
    if (((Wort(zeile) ^ tagWorte_[0]) | (Wort(zeile + 3) ^ tagWorte_[1])) != 0 && !TagWechseln(zeile))
        return false;
    ::Satzzeile z;
    if (!ZeitUndNebenstelleLesen(zeile, z.nebenstelle))
        return false;
    const bool gewaehlt = tagGewaehlt_ && (nebenstellenMaske_ & (1u << Index(z.nebenstelle))) != 0;
    std::uint32_t mitte = mitten_.Finden(zeile);
    // All checks stand before the first change to a sum: a line refused here is read again the
    // general way and would otherwise be counted twice.
    if (!AbschlussLesen(zeile, z))
        return false;
    // An unknown middle is checked even when the call is filtered out, since a damaged line has to
    // be refused either way; a known one was checked when it was taken in.
    if (mitte == Zeilenmitten::kUnbekannt) {
        Zeilenmitte neu;
        if (!MitteLesen(zeile, neu))
            return false;
        // A number is only taken in for a call that counts, as the general way does.
        if (gewaehlt)
            mitte = MitteAufnehmen(zeile, neu);
    }
    // The line counts as taken though it adds nothing. mitte may still be kUnbekannt here, so it
    // must not be used before this return.
    if (!gewaehlt)
        return true;
    const Summen anruf{1, z.gebuehren.einheiten, z.gebuehren.kostenCent, z.gebuehren.sekunden};
    mitten_.SummenVon(mitte) += anruf;
    nebenstellen_[Index(z.nebenstelle)] += anruf;
    if (!nurVorwahlen_ || mitten_.Von(mitte).vorwahlgrund)
        SatzzeileVermerken(zeile, z, mitten_.Von(mitte));
    return true;
}

bool Auswertung::TagWechseln(const char* zeile)
{
    // A damaged day leaves the remembered one untouched, so a following line with the same damage
    // differs from it again and is refused too.
    const int datum = Tageszahl(zeile);
    if (datum == 0)
        return false;
    tagWorte_ = {Wortweise::Wort(zeile), Wortweise::Wort(zeile + 3)};
    tag_ = datum;
    tagGewaehlt_ = datum >= von_ && datum <= bis_;
    return true;
}

std::uint32_t Auswertung::MitteAufnehmen(const char* zeile, const Zeilenmitte& mitte)
{
    Protokollsatz satz;
    satz.zeile = QByteArrayView(zeile, ::Satzzeile::kBytes - 1);
    satz.rufnummer = QByteArrayView(zeile + ::Satzzeile::kNummer, mitte.nummernlaenge);
    // nummer.summen stays unused: calls read this way are summed with their middle, and
    // Abschliessen() adds them to the number through the index.
    const Nummernwerte nummer = Nummer(satz);
    return mitten_.Aufnehmen(zeile, {nummer.index, std::uint8_t(mitte.nummernlaenge), std::uint8_t(mitte.nameEnde),
                                     nummer.zielart, nummer.vorwahlgrund});
}

// The record as ProtokollzeileLesen would have read it, for the few calls that are kept.
void Auswertung::SatzzeileVermerken(const char* zeile, ::Satzzeile z, const Zeilenmitten::Mitte& mitte)
{
    Protokollsatz satz;
    satz.jahr = tag_ / 10000;
    satz.monat = tag_ / 100 % 100;
    satz.tag = tag_ % 100;
    satz.sekundeDesTages = SekundeDesTages(zeile);
    satz.nebenstelle = z.nebenstelle;
    satz.zeile = QByteArrayView(zeile, ::Satzzeile::kBytes - 1);
    satz.rufnummer = QByteArrayView(zeile + ::Satzzeile::kNummer, mitte.nummernlaenge);
    if (mitte.nameEnde != 0)
        satz.name = QByteArrayView(zeile + ::Satzzeile::kName, mitte.nameEnde - ::Satzzeile::kName);
    satz.gebuehren = z.gebuehren;
    Vermerken(satz, mitte.zielart, mitte.nummer);
}

qsizetype Auswertung::Satzzeilen(QByteArrayView text)
{
    constexpr qsizetype kMitLf = ::Satzzeile::kBytes + 1;
    const char* const anfang = text.data();
    const char* const ende = anfang + text.size();
    const char* z = anfang;
    // The length is tested first, so that neither the LF nor the columns are read past the text. A
    // last line without its LF is left to the general way.
    while (ende - z >= kMitLf && z[::Satzzeile::kBytes] == '\n' && Satzzeile(z))
        z += kMitLf;
    return z - anfang;
}

void Auswertung::Vermerken(const Protokollsatz& satz, Zielart art, std::uint32_t index)
{
    QString warnung = regeln_.Warnung(vorwahlgruende_[index], satz.Zeit(), satz.gebuehren);
    if (warnung.isEmpty() && !filter_.mitAnrufen)
        return;
    Anruf anruf{satz.Satz(), art, std::move(warnung)};
    if (!anruf.warnung.isEmpty())
        bericht_.warnungen.push_back(anruf);
    // Moved only after the warnings got their own copy, since a marked call may belong in both
    // lists.
    if (filter_.mitAnrufen)
        bericht_.anrufe.push_back(std::move(anruf));
}

// Multiplicative hashing: the high bits of the product, which every byte of the key reaches.
inline std::size_t Auswertung::Anfangsplatz(const Schluessel& s) const
{
    const std::uint64_t h = (s.worte[0] ^ (s.worte[1] * 0x9E3779B97F4A7C15ull) ^ (s.worte[2] * 0xC2B2AE3D27D4EB4Full))
                            * 0xBF58476D1CE4E5B9ull;
    // With platzbits_ = 10 the shift is 54 and leaves 0 to 1023. The two must change together, or
    // the start could lie past the table's end.
    return static_cast<std::size_t>(h >> (64 - platzbits_));
}

inline Auswertung::Nummernwerte Auswertung::Nummer(const Protokollsatz& satz)
{
    Schluessel s;
    const std::size_t laenge = static_cast<std::size_t>(satz.rufnummer.size());
    const char* nummer = satz.rufnummer.data();
    // The quick key reads 24 bytes from the number's start whatever its length, so they must lie
    // within the line. The length test also keeps the index into kNummernmasken at 24 or less.
    if (!Wortweise::kMoeglich || laenge > sizeof(s.worte) || nummer + sizeof(s.worte) > satz.zeile.data() + satz.zeile.size())
        return SelteneNummer(satz);
    if (!Wortweise::DreiWorteOhne(nummer, kNummernmasken[laenge], '-', s.worte))
        return SelteneNummer(satz);

    return Suchen(satz, s);
}

// The table is at most half full, so the search ends at a free place soon.
inline Auswertung::Nummernwerte Auswertung::Suchen(const Protokollsatz& satz, const Schluessel& s)
{
    // The size is a power of two, so the mask wraps the search from the last place to the first.
    // Places are never emptied, so a free one proves that the number is new.
    const std::size_t maske = plaetze_.size() - 1;
    for (std::size_t i = Anfangsplatz(s);; i = (i + 1) & maske) {
        Platz& p = plaetze_[i];
        if (p.schluessel == s)
            return {p.summen, p.zielart, p.index, p.vorwahlgrund};
        if (p.schluessel == Schluessel{})
            return NeueNummer(satz, s, i);
    }
}

Auswertung::Nummernwerte Auswertung::SelteneNummer(const Protokollsatz& satz)
{
    Schluessel s;
    // Without its dashes the number gets the key of its undashed form: "0-301" and "0301" both
    // give the bytes 0301 and share one place.
    if (satz.rufnummer.size() <= qsizetype(sizeof(s.worte))) {
        std::size_t n = 0;
        for (char c : satz.rufnummer) {
            if (c != '-')
                reinterpret_cast<char*>(s.worte.data())[n++] = c;
        }
    }
    if (!(s == Schluessel{}))
        return Suchen(satz, s);

    const QString rufnummer = satz.Satz().rufnummer.remove(u'-');
    auto it = andereNummern_.constFind(rufnummer);
    if (it == andereNummern_.cend()) {
        const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
        // The map holds positions, not pointers, because nummern_ may move when it grows. The size
        // is read before the push_back, so it is the position of the new entry.
        it = andereNummern_.insert(rufnummer, std::uint32_t(nummern_.size()));
        nummern_.push_back(Nummernsumme{rufnummer, art, {}});
        vorwahlgruende_.push_back(regeln_.Vorwahlgrund(satz.rufnummer, art));
    }
    Nummernsumme& n = nummern_[*it];
    return {n.summen, n.zielart, *it, !vorwahlgruende_[*it].isEmpty()};
}

Auswertung::Nummernwerte Auswertung::NeueNummer(const Protokollsatz& satz, const Schluessel& s, std::size_t i)
{
    const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
    nummern_.push_back(Nummernsumme{satz.Satz().rufnummer.remove(u'-'), art, {}});
    // At most half full: most numbers are then found at their first place, and a search
    // that goes on costs a mispredicted jump.
    if (2 * nummern_.size() > plaetze_.size()) {
        // The new number is counted already: with 1024 places the 513th doubles the table. The
        // free place found before is then void and a new one is sought, without comparing keys, as
        // the number is known to be absent.
        Vergroessern();
        const std::size_t maske = plaetze_.size() - 1;
        for (i = Anfangsplatz(s); !(plaetze_[i].schluessel == Schluessel{}); i = (i + 1) & maske) {
        }
    }
    vorwahlgruende_.push_back(regeln_.Vorwahlgrund(satz.rufnummer, art));
    const auto index = std::uint32_t(nummern_.size() - 1);
    const bool vorwahlgrund = !vorwahlgruende_.back().isEmpty();
    plaetze_[i] = Platz{s, {}, index, art, vorwahlgrund};
    return {plaetze_[i].summen, art, index, vorwahlgrund};
}

void Auswertung::Vergroessern()
{
    std::vector<Platz> alt(plaetze_.size() * 2);
    alt.swap(plaetze_);
    // Raised before the first Anfangsplatz() below, which has to spread the keys over the doubled
    // table, not the old one.
    ++platzbits_;
    const std::size_t maske = plaetze_.size() - 1;
    for (const Platz& p : alt) {
        if (p.schluessel == Schluessel{})
            continue;
        std::size_t i = Anfangsplatz(p.schluessel);
        while (!(plaetze_[i].schluessel == Schluessel{}))
            i = (i + 1) & maske;
        plaetze_[i] = p;
    }
}

Bericht Auswertung::Abschliessen(qint64 uebersprungen) &&
{
    for (int n = ErsteNebenstelle; n <= LetzteNebenstelle; ++n) {
        const Summen& s = nebenstellen_[Index(n)];
        const bool gewaehlt = !filter_.nebenstellen.empty() && (nebenstellenMaske_ & (1u << Index(n)));
        if (gewaehlt || s.anrufe > 0)
            bericht_.nebenstellen.emplace_back(n, s);
    }

    // Assigned before the middles are added, as the other order would wipe out their share. With 3
    // calls in its place and 40 in its middles a number ends at 43.
    for (const Platz& p : plaetze_) {
        if (!(p.schluessel == Schluessel{}))
            nummern_[p.index].summen = p.summen;
    }
    mitten_.Jede([this](const Zeilenmitten::Mitte& m, const Summen& s) { nummern_[m.nummer].summen += s; });
    // A number has one kind: the kinds add up from the numbers rather than call by call.
    for (const Nummernsumme& n : nummern_)
        bericht_.zielarten[static_cast<std::size_t>(n.zielart)] += n.summen;
    std::vector<Nummernsumme> nummern = std::move(nummern_);
    const std::size_t anzahl = std::min(nummern.size(), Bericht::kTeuerste);
    // Only the places up to anzahl are put in order. Equal costs are decided by units, then by the
    // number itself, so that ties do not depend on the order of the log.
    std::partial_sort(nummern.begin(), nummern.begin() + std::ptrdiff_t(anzahl), nummern.end(),
                      [](const Nummernsumme& a, const Nummernsumme& b) {
                          if (a.summen.kostenCent != b.summen.kostenCent)
                              return a.summen.kostenCent > b.summen.kostenCent;
                          if (a.summen.einheiten != b.summen.einheiten)
                              return a.summen.einheiten > b.summen.einheiten;
                          return a.rufnummer < b.rufnummer;
                      });
    // The kinds were summed over all numbers above, so cutting the list takes nothing from them.
    nummern.resize(anzahl);
    bericht_.teuerste = std::move(nummern);
    bericht_.uebersprungen = uebersprungen;
    return std::move(bericht_);
}

std::optional<Bericht> BerichtLesen(const QString& pfad, const Berichtsfilter& filter, const Zielarten& zielarten,
                                    const Warnregeln& regeln)
{
    QFile datei(pfad);
    // Unbuffered: the reader takes the file in large pieces of its own.
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    Auswertung auswertung(filter, zielarten, regeln);
    // Both receivers feed one object in the order of the log, so the warnings keep that order
    // whichever way a line was read.
    const ProtokollLesung lesung =
        AnrufprotokollLesen(datei, [&auswertung](QByteArrayView text) { return auswertung.Satzzeilen(text); },
                            [&auswertung](const Protokollsatz& satz) { auswertung.Hinzufuegen(satz); });
    if (!lesung.bisZumEnde)
        return std::nullopt;
    return std::move(auswertung).Abschliessen(lesung.uebersprungen);
}
