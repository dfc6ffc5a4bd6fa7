#include "Auswertung.h"

#include "AnrufprotokollLeser.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int kErsteNebenstelle = 21;

std::size_t Index(int nebenstelle)
{
    return static_cast<std::size_t>(nebenstelle - kErsteNebenstelle);
}

} // namespace

void Summen::Hinzufuegen(const Anrufsatz& satz)
{
    ++anrufe;
    if (satz.gebuehren) {
        einheiten += satz.gebuehren->einheiten;
        kostenCent += satz.gebuehren->kostenCent;
        sekunden += satz.gebuehren->sekunden;
    }
}

Summen& Summen::operator+=(const Summen& s)
{
    anrufe += s.anrufe;
    einheiten += s.einheiten;
    kostenCent += s.kostenCent;
    sekunden += s.sekunden;
    return *this;
}

Anruf AnrufBewerten(const Anrufsatz& satz, const Zielarten& zielarten, const Warnregeln& regeln)
{
    const Zielart art = zielarten.Bestimmen(satz.rufnummer);
    return Anruf{satz, art, regeln.Warnung(satz, art)};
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
    , zielarten_(zielarten)
    , regeln_(regeln)
{
    bericht_.von = filter_.von;
    bericht_.bis = filter_.bis;
}

bool Auswertung::Gewaehlt(int nebenstelle) const
{
    return filter_.nebenstellen.empty()
           || std::find(filter_.nebenstellen.begin(), filter_.nebenstellen.end(), nebenstelle)
                  != filter_.nebenstellen.end();
}

void Auswertung::Hinzufuegen(const Anrufsatz& satz)
{
    if (satz.datum < filter_.von || satz.datum > filter_.bis || !Gewaehlt(satz.nebenstelle))
        return;
    const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
    nebenstellen_[Index(satz.nebenstelle)].Hinzufuegen(satz);
    bericht_.zielarten[static_cast<std::size_t>(art)].Hinzufuegen(satz);

    schluessel_.resize(satz.rufnummer.size());
    qsizetype laenge = 0;
    for (QChar c : satz.rufnummer) {
        if (c != u'-')
            schluessel_[laenge++] = c;
    }
    schluessel_.resize(laenge);
    auto nummer = nummern_.find(schluessel_);
    if (nummer == nummern_.end())
        nummer = nummern_.insert(schluessel_, Nummernsumme{schluessel_, art, {}});
    nummer->summen.Hinzufuegen(satz);

    QString warnung = regeln_.Warnung(satz, art);
    if (!warnung.isEmpty())
        bericht_.warnungen.push_back(Anruf{satz, art, warnung});
    if (filter_.mitAnrufen)
        bericht_.anrufe.push_back(Anruf{satz, art, std::move(warnung)});
}

Bericht Auswertung::Abschliessen(qint64 uebersprungen) &&
{
    for (int n = kErsteNebenstelle; n < kErsteNebenstelle + int(nebenstellen_.size()); ++n) {
        const Summen& s = nebenstellen_[Index(n)];
        const bool gewaehlt = !filter_.nebenstellen.empty() && Gewaehlt(n);
        if (gewaehlt || s.anrufe > 0)
            bericht_.nebenstellen.emplace_back(n, s);
    }

    std::vector<Nummernsumme> nummern;
    nummern.reserve(static_cast<std::size_t>(nummern_.size()));
    for (Nummernsumme& n : nummern_)
        nummern.push_back(std::move(n));
    nummern_.clear();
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
        AnrufprotokollLesen(datei, [&auswertung](const Anrufsatz& satz) { auswertung.Hinzufuegen(satz); });
    if (!lesung.bisZumEnde)
        return std::nullopt;
    return std::move(auswertung).Abschliessen(lesung.uebersprungen);
}
