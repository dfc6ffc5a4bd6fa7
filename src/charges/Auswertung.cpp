#include "Auswertung.h"

#include "model/Nebenstellen.h"
#include "model/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <string>

namespace {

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

Auswertung::Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln)
    : filter_(std::move(filter))
    , von_(Datumszahl(filter_.von, 0))
    , bis_(Datumszahl(filter_.bis, std::numeric_limits<int>::max()))
    , zielarten_(zielarten)
    , regeln_(regeln)
{
    nurVorwahlen_ = !filter_.mitAnrufen && !regeln_.NachZeitOderKosten();
    for (int n : filter_.nebenstellen) {
        if (n >= ErsteNebenstelle && n <= LetzteNebenstelle)
            nebenstelleGewaehlt_[Index(n)] = true;
    }
    if (filter_.nebenstellen.empty())
        nebenstelleGewaehlt_.fill(true);
    bericht_.von = filter_.von;
    bericht_.bis = filter_.bis;
}

void Auswertung::Vorbereiten(qint64 bytes)
{
    // A record line has at least 85 bytes; beyond a few million numbers the table grows
    // as it goes rather than ask for more room than a log is likely to need.
    constexpr qint64 kKuerzesteZeile = 85;
    constexpr qint64 kHoechstens = qint64(1) << 22;
    nummern_.Reservieren(std::size_t(std::clamp<qint64>(bytes / kKuerzesteZeile, 0, kHoechstens)));
}

void Auswertung::Hinzufuegen(std::span<const Protokollsatz> saetze)
{
    // With a record's number looked for while the records before it are summed, a log of
    // many numbers, whose table no cache holds, waits for the memory hardly more than one
    // of a few thousand. Far enough ahead for the memory's latency, near enough for the
    // places to stay in the first-level cache.
    constexpr std::size_t kVoraus = 8;
    std::array<std::uint32_t, kVoraus> streuwerte{};
    for (std::size_t i = 0; i < saetze.size() + kVoraus; ++i) {
        // The record kVoraus back leaves its place in the ring to this one.
        if (i >= kVoraus)
            Hinzufuegen(saetze[i - kVoraus], streuwerte[i % kVoraus]);
        if (i < saetze.size()) {
            streuwerte[i % kVoraus] = Nummerntabelle::Streuwert(Nummernspalten(saetze[i]));
            nummern_.Vormerken(streuwerte[i % kVoraus]);
        }
    }
}

void Auswertung::Hinzufuegen(const Protokollsatz& gelesen, std::uint32_t streuwert)
{
    const int datum = gelesen.Datumszahl();
    if (datum < von_ || datum > bis_ || !nebenstelleGewaehlt_[Index(gelesen.nebenstelle)])
        return;
    if (ersterAnruf_ == 0 || datum < ersterAnruf_)
        ersterAnruf_ = datum;
    letzterAnruf_ = std::max(letzterAnruf_, datum);
    // Older versions charged a counter reset as negative units, and a call over midnight
    // with a negative duration; summed as written they would take money and time off a
    // statement. They count as 0.
    const auto& g = gelesen.gebuehren;
    const bool falsch = g && (g->einheiten < 0 || g->sekunden < 0);
    Protokollsatz korrigiert;
    if (falsch) {
        korrigiert = gelesen;
        Anrufgebuehren& k = *korrigiert.gebuehren;
        // A reset counter says nothing about the call's length: its talk time stays.
        if (k.einheiten < 0) {
            k.einheiten = 0;
            k.kostenCent = 0;
        }
        k.sekunden = std::max(k.sekunden, 0);
        ++bericht_.korrigiert;
    }
    const Protokollsatz& satz = falsch ? korrigiert : gelesen;
    Nummerntabelle::Nummer& nummer = nummern_[Nummer(satz, streuwert)];
    nummer.summen.Hinzufuegen(satz.gebuehren);
    nebenstellen_[Index(satz.nebenstelle)].Hinzufuegen(satz.gebuehren);

    // Most calls are marked by nothing: they cost no text.
    if (!nurVorwahlen_ || nummer.vorwahlgrund)
        Vermerken(satz, nummer);
}

std::uint32_t Auswertung::Nummer(const Protokollsatz& satz, std::uint32_t streuwert)
{
    const QByteArrayView spalten = Nummernspalten(satz);
    const std::uint32_t nummer = nummern_.Finden(spalten, streuwert);
    if (nummer != Nummerntabelle::kKeine)
        return nummer;
    const Zielart art = zielarten_.Bestimmen(satz.rufnummer);
    return nummern_.Aufnehmen(spalten, streuwert, satz.rufnummer.size(), art,
                              !regeln_.Vorwahlgrund(satz.rufnummer, art).isEmpty());
}

void Auswertung::Vermerken(const Protokollsatz& satz, const Nummerntabelle::Nummer& nummer)
{
    const QString vorwahlgrund = nummer.vorwahlgrund ? regeln_.Vorwahlgrund(satz.rufnummer, nummer.zielart) : QString();
    QString warnung = regeln_.Warnung(vorwahlgrund, satz.Zeit(), satz.gebuehren);
    if (warnung.isEmpty() && !filter_.mitAnrufen)
        return;
    Anruf anruf{satz.Satz(), nummer.zielart, std::move(warnung)};
    if (!anruf.warnung.isEmpty())
        bericht_.warnungen.push_back(anruf);
    if (filter_.mitAnrufen)
        bericht_.anrufe.push_back(std::move(anruf));
}

std::vector<std::uint32_t> Auswertung::NummernOhneStrich()
{
    const auto anzahl = std::uint32_t(nummern_.Anzahl());
    std::vector<bool> mitStrich(anzahl);
    std::string ohneStrich;
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        const QByteArrayView text = nummern_.Text(nummern_[i]);
        if (!text.contains('-'))
            continue;
        mitStrich[i] = true;
        ohneStrich.clear();
        std::copy_if(text.begin(), text.end(), std::back_inserter(ohneStrich), [](char c) { return c != '-'; });
        const auto laenge = qsizetype(ohneStrich.size());
        ohneStrich.resize(std::size_t(std::max(laenge, Nummerntabelle::kSpalten)), ' ');
        const QByteArrayView spalten(ohneStrich.data(), qsizetype(ohneStrich.size()));
        std::uint32_t ziel = nummern_.Finden(spalten);
        // Dashes do not count for the kind either.
        if (ziel == Nummerntabelle::kKeine)
            ziel = nummern_.Aufnehmen(spalten, laenge, nummern_[i].zielart, false);
        nummern_[ziel].summen += nummern_[i].summen;
    }
    std::vector<std::uint32_t> nummern;
    nummern.reserve(nummern_.Anzahl());
    for (std::uint32_t i = 0; i < nummern_.Anzahl(); ++i) {
        if (i >= anzahl || !mitStrich[i])
            nummern.push_back(i);
    }
    return nummern;
}

Bericht Auswertung::Abschliessen(qint64 uebersprungen) &&
{
    for (int n = ErsteNebenstelle; n <= LetzteNebenstelle; ++n) {
        const Summen& s = nebenstellen_[Index(n)];
        const bool gewaehlt = !filter_.nebenstellen.empty() && nebenstelleGewaehlt_[Index(n)];
        if (gewaehlt || s.anrufe > 0)
            bericht_.nebenstellen.emplace_back(n, s);
    }

    std::vector<std::uint32_t> nummern = NummernOhneStrich();
    // A number has one kind: the kinds add up from the numbers rather than call by call.
    for (std::uint32_t i : nummern)
        bericht_.zielarten[static_cast<std::size_t>(nummern_[i].zielart)] += nummern_[i].summen;
    const std::size_t anzahl = std::min(nummern.size(), Bericht::kTeuerste);
    std::partial_sort(nummern.begin(), nummern.begin() + std::ptrdiff_t(anzahl), nummern.end(),
                      [this](std::uint32_t a, std::uint32_t b) {
                          const Summen& x = nummern_[a].summen;
                          const Summen& y = nummern_[b].summen;
                          if (x.kostenCent != y.kostenCent)
                              return x.kostenCent > y.kostenCent;
                          if (x.einheiten != y.einheiten)
                              return x.einheiten > y.einheiten;
                          return nummern_.Text(nummern_[a]) < nummern_.Text(nummern_[b]);
                      });
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Nummerntabelle::Nummer& n = nummern_[nummern[i]];
        bericht_.teuerste.push_back(Nummernsumme{Windows1252::Dekodieren(nummern_.Text(n)), n.zielart, n.summen});
    }
    bericht_.uebersprungen = uebersprungen;
    if (ersterAnruf_ != 0) {
        bericht_.ersterAnruf = QDate(ersterAnruf_ / 10000, ersterAnruf_ / 100 % 100, ersterAnruf_ % 100);
        bericht_.letzterAnruf = QDate(letzterAnruf_ / 10000, letzterAnruf_ / 100 % 100, letzterAnruf_ % 100);
    }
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
    auswertung.Vorbereiten(datei.size());
    const ProtokollLesung lesung =
        AnrufprotokollStueckweiseLesen(datei, [&auswertung](std::span<const Protokollsatz> saetze) { auswertung.Hinzufuegen(saetze); });
    if (!lesung.bisZumEnde)
        return std::nullopt;
    return std::move(auswertung).Abschliessen(lesung.uebersprungen);
}
