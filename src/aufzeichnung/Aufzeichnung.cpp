#include "Aufzeichnung.h"

#include "charges/Gebuehrenabrechnung.h"
#include "link/DiagnoseSequenz.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "model/Anschlusswerte.h"
#include "model/Nebenstellen.h"
#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"

#include <cmath>
#include <utility>

namespace {

// The device needs this long out of diagnostic mode before it answers a charge request.
constexpr int PauseVorGebuehrenMs = 2000;
constexpr int PauseAusschaltenMs = 100;

} // namespace

Aufzeichnung::Aufzeichnung(const Teile& teile, QObject* parent)
    : QObject(parent)
    , fuehrung_(teile.fuehrung)
    , lesen_(teile.lesen)
    , abrechnung_(teile.abrechnung)
    , abschluss_([&abrechnung = teile.abrechnung](const OffeneVerbindung& v) {
        return abrechnung.VerbindungAbschliessen(Nebenstellennummer(v.nebenstelle), v.bezugsstand, v.beginn,
                                                 v.ende.value_or(QDateTime::currentDateTime()), v.endstand);
    })
    , sequenz_(std::make_unique<DiagnoseSequenz>(teile.fuehrung, teile.uebertragung,
                                                 teile.einstellungen.Freischaltcode(), teile.werte, teile.kurzwahlen))
    , protokoll_(ProgrammPfade::DatenDatei(QStringLiteral(".log")))
    , zielarten_(teile.einstellungen.ZielartenAbschnitt())
    , regeln_(teile.einstellungen.WarnungenAbschnitt())
    , werte_(teile.werte)
    , nachschau_({offene_, [this](int k) { return sequenz_->Zustand().ZeileDunkel(k - 1); },
                  [this] { return fuehrung_.Frei(); }, [this] { GebuehrenLesenEinreihen(); }})
{
    DiagnoseSequenz& s = *sequenz_;
    connect(&s, &DiagnoseSequenz::lampeGeaendert, this,
            [this](int zeile, int spalte, bool an) { nachschau_.LampeGeaendert(zeile + 1, spalte, an); });
    connect(&s, &DiagnoseSequenz::verbindungBegonnen, this, &Aufzeichnung::VerbindungBeginnen);
    connect(&s, &DiagnoseSequenz::gespraechBeendet, this, &Aufzeichnung::GespraechBeendet);
    // Queued: the read sequence goes idle (state, controls) after it has announced its end,
    // and diagnostic mode must come after that, not be undone by it.
    connect(&lesen_, &LeseSequenz::lesenAbgeschlossen, this, &Aufzeichnung::LesenAbgeschlossen, Qt::QueuedConnection);
    connect(&lesen_, &LeseSequenz::lesenAbgebrochen, this, &Aufzeichnung::GebuehrenAusgeblieben);
    connect(&abrechnung_, &Gebuehrenabrechnung::gebuehrenAusgewertet, this, &Aufzeichnung::GebuehrenAusgewertet);
    fuehrung_.DauermodusSetzen(this);
}

Aufzeichnung::~Aufzeichnung()
{
    fuehrung_.DauermodusSetzen(nullptr);
}

bool Aufzeichnung::Gewuenscht() const
{
    return aktiv_ && !geraetWeg_;
}

bool Aufzeichnung::Ein() const
{
    return sequenz_->Ein();
}

Ablauf Aufzeichnung::Betreten()
{
    emit betreten();
    // Whatever happened while the device was out of the mode went unreported. First: its
    // reports may follow the on-frames at once.
    for (const auto& [zeile, spalte] : sequenz_->Zustand().LampenUngewissMachen())
        emit lampeUnbekannt(zeile, spalte);
    nachschau_.Betreten(werte_.Einheiten);
    return sequenz_->DiagnoseEin();
}

Ablauf Aufzeichnung::Verlassen()
{
    return sequenz_->DiagnoseAus(PauseVorGebuehrenMs);
}

void Aufzeichnung::Einschalten()
{
    aktiv_ = true;
    fuehrung_.DauermodusPruefen();
}

void Aufzeichnung::Ausschalten()
{
    if (!aktiv_)
        return;
    aktiv_ = false;
    offene_.AlleBeenden();
    // While the charges of a call are read the device is out of diagnostic mode already;
    // switching it off again would take the line state from under that read. A job that
    // rings inside diagnostic mode ends first.
    fuehrung_.Einreihen({this, [this] {
        return !aktiv_ && sequenz_->Ein() ? sequenz_->DiagnoseAus(PauseAusschaltenMs) : Ablauf();
    }, true});
}

Ablauf Aufzeichnung::Abschied()
{
    aktiv_ = false;
    return sequenz_->Ein() ? sequenz_->DiagnoseAus(0) : Ablauf();
}

bool Aufzeichnung::Abgeben()
{
    aktiv_ = false;
    offene_.AlleBeenden();
    return !laufend_.empty();
}

void Aufzeichnung::GebuehrenAusgewertet()
{
    nachschau_.Durchgang(werte_.Einheiten);
    for (const OffeneVerbindung& v : offene_.FaelligeEntnehmen()) {
        // An internal call uses no units: the rise of the counter belongs to the outside call.
        const VerbindungsAbschluss a = v.intern ? VerbindungsAbschluss{} : abschluss_(v);
        const Verbindungsgebuehren gebuehren{a.Einheiten, a.Kosten, a.DauerSekunden};
        Anrufereignis anruf;
        if (auto it = laufend_.find(v.eintrag); it != laufend_.end()) {
            anruf = std::move(it->second);
            laufend_.erase(it);
        }
        anruf.einheiten = gebuehren.einheiten;
        anruf.kosten = gebuehren.kosten;
        anruf.dauerSekunden = gebuehren.sekunden;
        const QString grund = regeln_.BeiGebuehren(std::llround(a.Kosten * 100));
        if (!grund.isEmpty())
            anruf.warnung = anruf.warnung.isEmpty() ? grund : anruf.warnung + QStringLiteral(", ") + grund;
        Warnen(v.eintrag, anruf, grund);
        ProtokollErgebnis(protokoll_.VerbindungAbschliessen(v.eintrag, gebuehren));
        emit anrufBeendet(v.eintrag, anruf);
    }
}

void Aufzeichnung::LesenAbgeschlossen()
{
    gespraechGebuehren_ = false;
    geraetWeg_ = false;
    // Back into diagnostic mode, once the read has given the line back.
    fuehrung_.DauermodusPruefen();
}

void Aufzeichnung::GespraechBeendet(int amtsleitung)
{
    offene_.Beenden(amtsleitung);
    GebuehrenLesenEinreihen();
}

void Aufzeichnung::GebuehrenLesen()
{
    if (!fuehrung_.Wartet(this))
        GebuehrenLesenEinreihen();
}

void Aufzeichnung::GebuehrenLesenEinreihen()
{
    // The line owner leaves diagnostic mode with the pause the device needs before a
    // charge request, and enters it again after the read.
    fuehrung_.Einreihen({this, [this] {
        gespraechGebuehren_ = true;
        if (!lesen_.GebuehrenAnfordern(true))
            gespraechGebuehren_ = false;
        return Ablauf();
    }});
}

void Aufzeichnung::GebuehrenAusgeblieben()
{
    // The call's record stays open; the next charge read completes it. With the device
    // gone, diagnostic mode waits for the read that finds it back.
    if (!gespraechGebuehren_)
        return;
    gespraechGebuehren_ = false;
    geraetWeg_ = !fuehrung_.Anschluss().IstOffen();
}

void Aufzeichnung::VerbindungBeginnen(int nebenstelle, const QDateTime& beginn, const QString& nummer,
                                      const QString& name, int amtsleitung)
{
    const int nummerDerStelle = Nebenstellennummer(nebenstelle + 1);
    const int eintrag = naechsterEintrag_++;
    const bool intern = amtsleitung == DiagnoseZustand::kKeineAmtsleitung;
    const std::optional<int> bezug = intern ? std::nullopt : abrechnung_.VerbindungBeginnen(nummerDerStelle);
    // A record still open on the same line never gets its charges; its line in the log
    // ends after its start.
    if (const auto ersetzt = offene_.Beginnen(amtsleitung, {eintrag, nebenstelle + 1, beginn, bezug, intern, {}, {}})) {
        abrechnung_.VerbindungAufgeben(Nebenstellennummer(ersetzt->nebenstelle));
        ProtokollErgebnis(protokoll_.VerbindungAufgeben(ersetzt->eintrag));
        laufend_.erase(ersetzt->eintrag);
    }
    ProtokollErgebnis(protokoll_.VerbindungBeginnen(eintrag, beginn, nummerDerStelle, nummer, name));
    const Zielart art = zielarten_.Bestimmen(nummer);
    Anrufereignis anruf{beginn, nummerDerStelle, nummer, name, ZielartName(art), {}};
    // Announced with its reason, and marked once it is known as a call.
    const QString grund = regeln_.BeimBeginn(nummer, beginn.time(), art);
    anruf.warnung = grund;
    emit anrufBegonnen(eintrag, anruf);
    Warnen(eintrag, anruf, grund);
    laufend_[eintrag] = std::move(anruf);
}

void Aufzeichnung::Warnen(int eintrag, const Anrufereignis& anruf, const QString& grund)
{
    if (grund.isEmpty())
        return;
    emit auffaellig(eintrag, grund);
    meldung_.Senden(QStringLiteral("Auffälliger Anruf"),
                    QStringLiteral("%1 wählt %2 (%3)").arg(anruf.nebenstelle).arg(anruf.rufnummer, grund));
}

void Aufzeichnung::ProtokollErgebnis(Anrufprotokoll::Ergebnis ergebnis)
{
    using E = Anrufprotokoll::Ergebnis;
    // Once per run: a log that cannot be written stays so, and every call would say it again.
    if ((ergebnis == E::Fehler || ergebnis == E::FehlerBekannt) && !std::exchange(protokollFehlerGemeldet_, true))
        emit protokollFehler(protokoll_.Pfad(), protokoll_.Voll());
}
