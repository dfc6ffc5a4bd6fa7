#include "Aufzeichner.h"

#include "GebuehrenLauf.h"

#include "link/DiagnoseSequenz.h"
#include "link/EndeErlaubt.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "model/Nebenstellen.h"
#include "resources/Meldungen.h"

namespace {

Kurzwahlverzeichnis KurzwahlenLesen(const Einstellungen& einstellungen)
{
    Kurzwahlverzeichnis verzeichnis;
    for (std::size_t n = 1; n < verzeichnis.size(); ++n)
        verzeichnis[n] = {einstellungen.KurzwahlRufnummer(300 + int(n)), einstellungen.KurzwahlName(300 + int(n))};
    return verzeichnis;
}

} // namespace

Aufzeichner::Aufzeichner(std::unique_ptr<Leitung> leitung, QObject* parent)
    : QObject(parent), anlage_(std::move(leitung)), kurzwahlen_(KurzwahlenLesen(anlage_.Einstellung())),
      abrechnung_(GebuehrenEinstellungenLesen(anlage_.Einstellung()), werte_.Einheiten),
      gebuehren_(abrechnung_, werte_.Einheiten)
{
    aufzeichnung_ = std::make_unique<Aufzeichnung>(Aufzeichnung::Teile{
        anlage_.Fuehrung(), anlage_.Senden(), anlage_.Lesen(), werte_, anlage_.Einstellung(), kurzwahlen_,
        abrechnung_});
    connect(aufzeichnung_.get(), &Aufzeichnung::anrufBegonnen, this, [this](int, const Anrufereignis& anruf) {
        emit ereignis(Ereignis::Anruf(Ereignis::Art::AnrufBeginn, anruf));
    });
    connect(aufzeichnung_.get(), &Aufzeichnung::anrufBeendet, this, [this](int, const Anrufereignis& anruf) {
        emit ereignis(Ereignis::Anruf(Ereignis::Art::AnrufEnde, anruf));
    });
    connect(aufzeichnung_.get(), &Aufzeichnung::protokollFehler, this, [this](const QString& pfad, bool voll) {
        emit ereignis(Ereignis::Meldung(Ereignis::Art::Fehler,
                                        Meldung(voll ? MeldungDatentraegerVoll : MeldungDateiOeffnenFehler, pfad)));
    });
    // Only while this process records: the window rings and sends its own rows.
    zeitdienste_ = std::make_unique<KopfloseZeitdienste>(anlage_, [this] {
        return verbunden_ && !abgegeben_ && !endet_ && aufzeichnung_->Aktiv() && !aufzeichnung_->GeraetWeg();
    });
    connect(zeitdienste_.get(), &KopfloseZeitdienste::ereignis, this, &Aufzeichner::ereignis);
    LeseSequenz& lesen = anlage_.Lesen();
    connect(&lesen, &LeseSequenz::endgeraetekonfigurationGelesen, this, &Aufzeichner::AnschlusswerteUebernehmen);
    connect(&lesen, &LeseSequenz::gebuehrenGelesen, this, [this] {
        // The chart's list is the window's; the pass only needs one to enter its line into.
        AuswahlListe auswahl;
        const StatistikErgebnis statistik = gebuehren_.Auswerten(anlage_.Abbild(), auswahl).statistik;
        // Said once until it changes: every call would say it again.
        if (statistik.MeldungFaellig)
            emit ereignis(Ereignis::Meldung(
                Ereignis::Art::Fehler, Meldung(statistik.Status == StatistikStatus::Voll ? MeldungDatentraegerVoll
                                                                                        : MeldungDateiOeffnenFehler,
                                               gebuehren_.Statistik().Dateiname())));
    });

    pruefung_.setInterval(kWiederholungMs);
    connect(&pruefung_, &QTimer::timeout, this, &Aufzeichner::Pruefen);
    endfrist_.setSingleShot(true);
    endfrist_.setInterval(kEndfristMs);
    connect(&endfrist_, &QTimer::timeout, this, &Aufzeichner::EndfristAbgelaufen);
    // Queued: the goodbye to the device returns first.
    connect(&anlage_.Fuehrung(), &Leitungsfuehrung::beendet, this, &Aufzeichner::Abschliessen, Qt::QueuedConnection);
}

Aufzeichner::~Aufzeichner() = default;

void Aufzeichner::Starten()
{
    pruefung_.start();
    Verbinden();
}

void Aufzeichner::Verbinden()
{
    // A port on the network that is still connecting answers for itself.
    if (anlage_.Anschluss().Verbindet())
        return;
    anlage_.Oeffnen([this](const Auftragsende& geoeffnet) {
        if (endet_ || abgegeben_) {
            // A server keeps its port for one client: the window would be turned away.
            anlage_.Anschluss().Schliessen();
            return;
        }
        if (!geoeffnet.Erfolg())
            return Stoerung(geoeffnet.meldung);
        verbunden_ = true;
        anlage_.Auftraege().Lesen([this](const Auftragsende& ende) {
            if (endet_ || abgegeben_)
                return;
            if (!ende.Erfolg())
                return Stoerung(ende.meldung);
            Gelesen();
        });
    });
}

void Aufzeichner::Gelesen()
{
    stoerungGemeldet_ = false;
    const KonfigurationsAbbild& abbild = anlage_.Abbild();
    emit ereignis(Ereignis::Meldung(Ereignis::Art::Bereit,
                                    QStringLiteral("%1 an %2, Firmware %3, %4 Nebenstellen")
                                        .arg(anlage_.Status().anschluss, anlage_.Status().geraet, abbild.FirmwareText())
                                        .arg(abbild.AnzahlAnschluesse())));
    if (!std::exchange(bereitGemeldet_, true))
        emit bereit();
    // The window may have changed the rows while it held the line.
    zeitdienste_->Lesen();
    aufzeichnung_->Einschalten();
}

void Aufzeichner::AnschlusswerteUebernehmen()
{
    const KonfigurationsAbbild& abbild = anlage_.Abbild();
    for (int k = 1; k <= AnschlussIndex(LetzteNebenstelle); ++k)
        werte_.SpontaneAmtsholung[std::size_t(k)] = k <= abbild.AnzahlAnschluesse() && abbild.SpontaneAmtsholung(k);
}

void Aufzeichner::Stoerung(const QString& text)
{
    // Reported once; the next success reports itself with "bereit".
    if (!std::exchange(stoerungGemeldet_, true))
        emit ereignis(Ereignis::Meldung(Ereignis::Art::Fehler, text));
    verbunden_ = false;
    anlage_.Anschluss().Schliessen();
}

void Aufzeichner::Abgeben(std::function<void()> fertig)
{
    if (endet_)
        return;
    abgegeben_ = true;
    if (!verbunden_) {
        // A connection to a server on the network still under way is given up too.
        anlage_.Anschluss().Schliessen();
        return fertig();
    }
    const auto schliessen = [this, fertig = std::move(fertig)] {
        // Inside diagnostic mode: it is left here without the pause a charge read needs.
        anlage_.Fuehrung().Einreihen({this, [this, fertig] { return Uebergeben(fertig); }, true});
    };
    if (aufzeichnung_->Abgeben())
        anlage_.Auftraege().Lesen([schliessen](const Auftragsende&) { schliessen(); });
    else
        schliessen();
}

Ablauf Aufzeichner::Uebergeben(std::function<void()> fertig)
{
    co_await aufzeichnung_->Abschied();
    anlage_.Anschluss().Schliessen();
    verbunden_ = false;
    fertig();
}

void Aufzeichner::Zuruecknehmen()
{
    if (endet_ || !std::exchange(abgegeben_, false))
        return;
    Verbinden();
}

void Aufzeichner::Pruefen()
{
    if (endet_ || abgegeben_ || !anlage_.Fuehrung().Frei())
        return;
    if (!verbunden_)
        return Verbinden();
    // A port that vanished closes itself; a device that left a call's charge read
    // unanswered stops diagnostic mode. Either way the line is set up anew.
    if (!anlage_.Anschluss().IstOffen() || aufzeichnung_->GeraetWeg())
        Stoerung(Meldung(MeldungKommunikationsfehler, anlage_.Status().anschluss));
}

void Aufzeichner::Beenden()
{
    if (std::exchange(endet_, true))
        return;
    pruefung_.stop();
    // A ringing extension is switched off at once; a read or a transfer runs to its end.
    endfrist_.start();
    anlage_.Fuehrung().Beenden();
}

void Aufzeichner::EndfristAbgelaufen()
{
    if (EndeErlaubt(anlage_.Fuehrung(), anlage_.Antwort()))
        Abschliessen();
    else
        endfrist_.start();
}

void Aufzeichner::Abschliessen()
{
    if (std::exchange(abgeschlossen_, true))
        return;
    endfrist_.stop();
    anlage_.Anschluss().Schliessen();
    emit beendet();
}
