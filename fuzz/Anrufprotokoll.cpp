// The call log through its reader and the report with its filters, on any file content:
// the report's sums equal a record-by-record sum of what the reader hands over, and every
// line is counted once, as a record, a damaged line or a frame line, whatever pieces the
// reader takes the file in.

#include "FuzzUmgebung.h"

#include "charges/AnrufprotokollLeser.h"
#include "charges/Auswertung.h"
#include "charges/Protokollzeile.h"

#include <QBuffer>

#include <algorithm>
#include <map>

namespace {

// The rules a report runs with: the defaults, or marks by night and costs too, or none.
QMap<QString, QString> Regelabschnitt(int wahl)
{
    switch (wahl) {
    case 1:
        return {{QStringLiteral("Nachts"), QStringLiteral("22:00-06:00")}, {QStringLiteral("Kosten ab"), QStringLiteral("1,00")}};
    case 2:
        return {{QStringLiteral("Vorwahlen"), QString()}};
    default:
        return {};
    }
}

struct Gelesen
{
    std::vector<Anrufsatz> saetze;
    ProtokollLesung lesung;
};

Gelesen Lesen(QByteArray inhalt)
{
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::ReadOnly);
    Gelesen g;
    g.lesung = AnrufprotokollLesen(puffer, [&g](const Protokollsatz& s) { g.saetze.push_back(s.Satz()); });
    return g;
}

// Every line by itself, split at each LF.
void ZeilenEinzeln(const QByteArray& inhalt, qint64& saetze, qint64& beschaedigt)
{
    Protokollsatz satz;
    for (const QByteArray& zeile : inhalt.split('\n')) {
        switch (ProtokollzeileLesen(zeile, satz)) {
        case Zeilenart::Satz:
            ++saetze;
            break;
        case Zeilenart::Beschaedigt:
            ++beschaedigt;
            break;
        case Zeilenart::Rahmen:
            break;
        }
    }
}

bool Gewaehlt(const Berichtsfilter& f, const Anrufsatz& s)
{
    const bool nebenstelle =
        f.nebenstellen.empty() || std::find(f.nebenstellen.begin(), f.nebenstellen.end(), s.nebenstelle) != f.nebenstellen.end();
    return nebenstelle && (!f.von.isValid() || s.datum >= f.von) && (!f.bis.isValid() || s.datum <= f.bis);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    const std::uint8_t schalter = eingabe.Byte();
    const QDate anfang(2020, 1, 1);
    Berichtsfilter filter;
    filter.mitAnrufen = schalter & 1;
    const int von = eingabe.Zahl(0, 3999);
    const int bis = eingabe.Zahl(0, 3999);
    if (schalter & 2)
        filter.von = anfang.addDays(von);
    if (schalter & 4)
        filter.bis = anfang.addDays(bis);
    const std::uint8_t nebenstellen = eingabe.Byte();
    for (int k = 0; k < 8; ++k) {
        if (nebenstellen & (1 << k))
            filter.nebenstellen.push_back(21 + k);
    }
    if (schalter & 8)
        filter.nebenstellen.push_back(29); // no such extension: it counts for nothing
    const Zielarten zielarten;
    const Warnregeln regeln(Regelabschnitt(eingabe.Zahl(0, 2)));
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());

    // Each line once: the reader over the whole file comes to what the lines read one by one
    // come to (the inputs are smaller than the reader's pieces).
    const Gelesen g = Lesen(inhalt);
    qint64 saetze = 0;
    qint64 beschaedigt = 0;
    ZeilenEinzeln(inhalt, saetze, beschaedigt);
    FUZZ_PRUEFEN(g.lesung.bisZumEnde);
    FUZZ_PRUEFEN(qint64(g.saetze.size()) == saetze);
    FUZZ_PRUEFEN(g.lesung.uebersprungen == beschaedigt);
    for (const Anrufsatz& s : g.saetze) {
        FUZZ_PRUEFEN(s.datum.isValid() && s.zeit.isValid());
        FUZZ_PRUEFEN(s.nebenstelle >= 21 && s.nebenstelle <= 28);
        FUZZ_PRUEFEN(!s.rufnummer.isEmpty());
    }

    // The report, record by record: negative units (with their costs) and negative
    // durations of older logs count as 0, each such record once as corrected.
    std::map<int, Summen> nebenstellenSumme;
    std::map<QString, Summen> nummernSumme;
    std::vector<Anrufsatz> gewaehlt;
    qint64 korrigiert = 0;
    for (Anrufsatz s : g.saetze) {
        if (!Gewaehlt(filter, s))
            continue;
        if (s.gebuehren && (s.gebuehren->einheiten < 0 || s.gebuehren->sekunden < 0)) {
            ++korrigiert;
            if (s.gebuehren->einheiten < 0) {
                s.gebuehren->einheiten = 0;
                s.gebuehren->kostenCent = 0;
            }
            s.gebuehren->sekunden = std::max(s.gebuehren->sekunden, 0);
        }
        nebenstellenSumme[s.nebenstelle].Hinzufuegen(s.gebuehren);
        nummernSumme[QString(s.rufnummer).remove(u'-')].Hinzufuegen(s.gebuehren);
        gewaehlt.push_back(s);
    }
    const auto bericht = BerichtLesen(fuzz::DateiSchreiben(QStringLiteral("winquarn.log"), inhalt), filter, zielarten, regeln);
    FUZZ_PRUEFEN(bericht.has_value());
    FUZZ_PRUEFEN(bericht->uebersprungen == beschaedigt);
    FUZZ_PRUEFEN(bericht->korrigiert == korrigiert);
    Summen gesamt;
    for (const auto& [nebenstelle, summen] : bericht->nebenstellen) {
        const auto it = nebenstellenSumme.find(nebenstelle);
        FUZZ_PRUEFEN(it != nebenstellenSumme.end() ? summen == it->second : summen == Summen{});
        gesamt += summen;
    }
    for (const auto& [nebenstelle, summen] : nebenstellenSumme)
        FUZZ_PRUEFEN(std::any_of(bericht->nebenstellen.begin(), bericht->nebenstellen.end(),
                                 [n = nebenstelle](const auto& e) { return e.first == n; }));
    FUZZ_PRUEFEN(gesamt == bericht->Gesamt());
    FUZZ_PRUEFEN(gesamt.anrufe == qint64(gewaehlt.size()));
    Summen zielartenGesamt;
    for (const Summen& s : bericht->zielarten)
        zielartenGesamt += s;
    FUZZ_PRUEFEN(zielartenGesamt == gesamt);

    FUZZ_PRUEFEN(bericht->teuerste.size() == std::min(nummernSumme.size(), Bericht::kTeuerste));
    for (std::size_t i = 0; i < bericht->teuerste.size(); ++i) {
        const Nummernsumme& n = bericht->teuerste[i];
        FUZZ_PRUEFEN(nummernSumme.count(n.rufnummer) == 1 && nummernSumme[n.rufnummer] == n.summen);
        FUZZ_PRUEFEN(n.zielart == zielarten.Bestimmen(QStringView(n.rufnummer)));
        if (i > 0)
            FUZZ_PRUEFEN(bericht->teuerste[i - 1].summen.kostenCent >= n.summen.kostenCent);
    }
    // Nothing costs more than the last of the most expensive.
    if (bericht->teuerste.size() == Bericht::kTeuerste) {
        for (const auto& [nummer, summen] : nummernSumme)
            FUZZ_PRUEFEN(summen.kostenCent <= bericht->teuerste.back().summen.kostenCent
                         || std::any_of(bericht->teuerste.begin(), bericht->teuerste.end(),
                                        [&nummer = nummer](const Nummernsumme& n) { return n.rufnummer == nummer; }));
    }

    // The calls kept, in the order of the log, each once.
    FUZZ_PRUEFEN(bericht->anrufe.size() == (filter.mitAnrufen ? gewaehlt.size() : 0));
    for (std::size_t i = 0; i < bericht->anrufe.size(); ++i)
        FUZZ_PRUEFEN(bericht->anrufe[i].satz == gewaehlt[i]);
    FUZZ_PRUEFEN(bericht->warnungen.size() <= gewaehlt.size());
    std::size_t naechster = 0;
    for (const Anruf& w : bericht->warnungen) {
        FUZZ_PRUEFEN(!w.warnung.isEmpty());
        while (naechster < gewaehlt.size() && !(gewaehlt[naechster] == w.satz))
            ++naechster;
        FUZZ_PRUEFEN(naechster < gewaehlt.size());
        FUZZ_PRUEFEN(w.warnung
                     == regeln.Warnung(regeln.Vorwahlgrund(QStringView(w.satz.rufnummer), w.zielart), w.satz.zeit,
                                       w.satz.gebuehren));
        ++naechster;
    }
    return 0;
}
