#include "Auswertung.h"

#include "Wortweise.h"

#include "model/Nebenstellen.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kAnfangsplaetze = 1024;

// A dash among the bytes of the key; the zeros that fill it up are none.
bool Strich(const std::array<std::uint64_t, 3>& worte)
{
    return (Wortweise::Gleich(worte[0], '-') | Wortweise::Gleich(worte[1], '-') | Wortweise::Gleich(worte[2], '-')) != 0;
}

std::size_t Index(int nebenstelle)
{
    return static_cast<std::size_t>(nebenstelle - ErsteNebenstelle);
}

int Datumszahl(QDate datum, int offen)
{
    return datum.isValid() ? datum.year() * 10000 + datum.month() * 100 + datum.day() : offen;
}

} // namespace

Summen& Summen::operator+=(const Summen& s)
{
    anrufe += s.anrufe;
    einheiten += s.einheiten;
    kostenCent += s.kostenCent;
    sekunden += s.sekunden;
    return *this;
}

Summen Bericht::Gesamt() const
{
    Summen gesamt;
    for (const auto& [nebenstelle, summen] : nebenstellen)
        gesamt += summen;
    return gesamt;
}

Auswertung::Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln)
    : filter_(std::move(filter))
    , von_(Datumszahl(filter_.von, 0))
    , bis_(Datumszahl(filter_.bis, std::numeric_limits<int>::max()))
    , zielarten_(zielarten)
    , regeln_(regeln)
    , plaetze_(kAnfangsplaetze)
{
    for (int n : filter_.nebenstellen) {
        if (n >= ErsteNebenstelle && n <= LetzteNebenstelle)
            nebenstellenMaske_ |= 1u << Index(n);
    }
    if (filter_.nebenstellen.empty())
        nebenstellenMaske_ = 0xFF;
    bericht_.von = filter_.von;
    bericht_.bis = filter_.bis;
}

void Auswertung::Hinzufuegen(const Protokollsatz& satz)
{
    const int datum = satz.Datumszahl();
    if (datum < von_ || datum > bis_ || (nebenstellenMaske_ & (1u << Index(satz.nebenstelle))) == 0)
        return;
    const Nummernwerte nummer = Nummer(satz);
    const Zielart art = nummer.zielart;
    nummer.summen.Hinzufuegen(satz.gebuehren);
    nebenstellen_[Index(satz.nebenstelle)].Hinzufuegen(satz.gebuehren);
    bericht_.zielarten[static_cast<std::size_t>(art)].Hinzufuegen(satz.gebuehren);

    QString warnung = regeln_.Warnung(nummer.vorwahlgrund, satz.Zeit(), satz.gebuehren);
    if (warnung.isEmpty() && !filter_.mitAnrufen)
        return;
    Anruf anruf{satz.Satz(), art, std::move(warnung)};
    if (!anruf.warnung.isEmpty())
        bericht_.warnungen.push_back(anruf);
    if (filter_.mitAnrufen)
        bericht_.anrufe.push_back(std::move(anruf));
}

// The finaliser of splitmix64 over the words: every byte reaches the low bits that pick
// the place.
std::size_t Auswertung::Streuwert(const Schluessel& s)
{
    std::uint64_t h = s.worte[0] ^ (s.worte[1] * 0x9E3779B97F4A7C15ull) ^ (s.worte[2] * 0xC2B2AE3D27D4EB4Full);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

Auswertung::Nummernwerte Auswertung::Nummer(const Protokollsatz& satz)
{
    Schluessel s;
    const std::size_t laenge = static_cast<std::size_t>(satz.rufnummer.size());
    if (laenge <= sizeof(s.worte)) {
        std::memcpy(s.worte.data(), satz.rufnummer.data(), laenge);
        if (Strich(s.worte)) {
            s = Schluessel{};
            std::size_t n = 0;
            for (char c : satz.rufnummer) {
                if (c != '-')
                    reinterpret_cast<char*>(s.worte.data())[n++] = c;
            }
        }
    }
    if (laenge > sizeof(s.worte) || s == Schluessel{}) {
        const QString rufnummer = satz.Satz().rufnummer.remove(u'-');
        auto it = andereNummern_.constFind(rufnummer);
        if (it == andereNummern_.cend()) {
            const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
            it = andereNummern_.insert(rufnummer, std::uint32_t(nummern_.size()));
            nummern_.push_back(Nummernsumme{rufnummer, art, {}});
            vorwahlgruende_.push_back(regeln_.Vorwahlgrund(satz.rufnummer, art));
        }
        Nummernsumme& n = nummern_[*it];
        return {n.summen, n.zielart, vorwahlgruende_[*it]};
    }

    std::size_t maske = plaetze_.size() - 1;
    std::size_t i = Streuwert(s) & maske;
    for (; !(plaetze_[i].schluessel == Schluessel{}); i = (i + 1) & maske) {
        if (plaetze_[i].schluessel == s)
            return {plaetze_[i].summen, plaetze_[i].zielart, vorwahlgruende_[plaetze_[i].index]};
    }
    const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
    nummern_.push_back(Nummernsumme{satz.Satz().rufnummer.remove(u'-'), art, {}});
    if (4 * nummern_.size() > 3 * plaetze_.size()) {
        Vergroessern();
        maske = plaetze_.size() - 1;
        for (i = Streuwert(s) & maske; !(plaetze_[i].schluessel == Schluessel{}); i = (i + 1) & maske) {
        }
    }
    vorwahlgruende_.push_back(regeln_.Vorwahlgrund(satz.rufnummer, art));
    plaetze_[i] = Platz{s, {}, std::uint32_t(nummern_.size() - 1), art};
    return {plaetze_[i].summen, art, vorwahlgruende_.back()};
}

void Auswertung::Vergroessern()
{
    std::vector<Platz> alt(plaetze_.size() * 2);
    alt.swap(plaetze_);
    const std::size_t maske = plaetze_.size() - 1;
    for (const Platz& p : alt) {
        if (p.schluessel == Schluessel{})
            continue;
        std::size_t i = Streuwert(p.schluessel) & maske;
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

    for (const Platz& p : plaetze_) {
        if (!(p.schluessel == Schluessel{}))
            nummern_[p.index].summen = p.summen;
    }
    std::vector<Nummernsumme> nummern = std::move(nummern_);
    const std::size_t anzahl = std::min(nummern.size(), Bericht::kTeuerste);
    std::partial_sort(nummern.begin(), nummern.begin() + std::ptrdiff_t(anzahl), nummern.end(),
                      [](const Nummernsumme& a, const Nummernsumme& b) {
                          if (a.summen.kostenCent != b.summen.kostenCent)
                              return a.summen.kostenCent > b.summen.kostenCent;
                          if (a.summen.einheiten != b.summen.einheiten)
                              return a.summen.einheiten > b.summen.einheiten;
                          return a.rufnummer < b.rufnummer;
                      });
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
    const ProtokollLesung lesung =
        AnrufprotokollLesen(datei, [&auswertung](const Protokollsatz& satz) { auswertung.Hinzufuegen(satz); });
    if (!lesung.bisZumEnde)
        return std::nullopt;
    return std::move(auswertung).Abschliessen(lesung.uebersprungen);
}
