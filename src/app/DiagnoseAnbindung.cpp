#include "DiagnoseAnbindung.h"

#include "settings/Einstellungen.h"
#include "ListenSpalten.h"
#include "settings/ProgrammPfade.h"
#include "views/Seiten.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabVerbindungen.h"

#include "charges/Gebuehrenabrechnung.h"
#include "link/DiagnoseSequenz.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "model/Anschlusswerte.h"
#include "model/Nebenstellen.h"
#include "views/DiagnoseLampen.h"
#include "views/MatrixGrundbild.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <utility>

namespace {

// The device needs this long out of diagnostic mode before it answers a charge request.
constexpr int PauseVorGebuehrenMs = 2000;
constexpr int PauseSeitenwechselMs = 100;

// The widths suit the narrow font of the original form; with a wider one the time stamp
// would be cut, and it is the one column nobody can do without.
void ZeitspalteVerbreitern(QTableView& liste)
{
    constexpr int Rand = 12;
    const int noetig = liste.fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + Rand;
    if (liste.horizontalHeader()->sectionSize(0) < noetig)
        liste.horizontalHeader()->resizeSection(0, noetig);
}

bool IstDiagnoseseite(int seite)
{
    return seite == int(Hauptseite::DiagnoseModus) || seite == int(Hauptseite::Verbindungen);
}

} // namespace

DiagnoseAnbindung::DiagnoseAnbindung(const Teile& teile, QObject* parent)
    : QObject(parent)
    , seiten_(teile.seiten)
    , mainPageControl_(teile.mainPageControl)
    , geometrie_(teile.geometrie)
    , fuehrung_(teile.fuehrung)
    , lesen_(teile.lesen)
    , lesenButton_(teile.lesenButton)
    , zyklischNeuLesen_(teile.zyklischNeuLesen)
    , fensterVerborgen_(teile.fensterVerborgen)
    , aktionDiagnose_(teile.aktionDiagnose)
    , startMitDiagnose_(teile.startMitDiagnose)
    , abrechnung_(teile.abrechnung)
    , abschluss_([&abrechnung = teile.abrechnung](const OffeneVerbindung& v) {
        return abrechnung.VerbindungAbschliessen(Nebenstellennummer(v.nebenstelle), v.bezugsstand, v.beginn,
                                                 v.ende.value_or(QDateTime::currentDateTime()), v.endstand);
    })
    , piepen_(&QApplication::beep)
    , sequenz_(std::make_unique<DiagnoseSequenz>(teile.fuehrung, teile.uebertragung,
                                                 teile.einstellungen.Freischaltcode(), teile.werte,
                                                 teile.kurzwahlen))
    , protokoll_(ProgrammPfade::DatenDatei(QStringLiteral(".log")))
    , zielarten_(teile.einstellungen.ZielartenAbschnitt())
    , regeln_(teile.einstellungen.WarnungenAbschnitt())
    , werte_(teile.werte)
    , nachschau_({offene_, [this](int k) { return sequenz_->Zustand().ZeileDunkel(k - 1); },
                  [this] { return fuehrung_.Frei(); }, [this] { GebuehrenLesenEinreihen(); }})
{
    nummern_ = AnschlussSpalte<QLabel>(seiten_.Seite(Hauptseite::DiagnoseModus), FormularSpalte::Nummer);
    QTableView& liste = *seiten_.Verbindungen().VerbindungsListView;
    liste.setModel(&modell_);
    BerichtszeilenEinrichten(liste);
    ListenSpaltenEinrichten(seiten_.Seite(Hauptseite::Verbindungen));
    ZeitspalteVerbreitern(liste);

    DiagnoseSequenz& s = *sequenz_;
    connect(&s, &DiagnoseSequenz::blockEmpfangen, this, &DiagnoseAnbindung::Alarmieren);
    connect(&s, &DiagnoseSequenz::lampeGeaendert, this, &DiagnoseAnbindung::LampeZeichnen);
    connect(&s, &DiagnoseSequenz::nummerGeaendert, this, &DiagnoseAnbindung::NummerZeigen);
    connect(&s, &DiagnoseSequenz::verbindungBegonnen, this, &DiagnoseAnbindung::VerbindungBeginnen);
    connect(&s, &DiagnoseSequenz::gespraechBeendet, this, &DiagnoseAnbindung::GespraechBeendet);
    // Queued: the read sequence goes idle (state, controls) after it has announced its end,
    // and diagnostic mode must come after that, not be undone by it.
    connect(&lesen_, &LeseSequenz::lesenAbgeschlossen, this, &DiagnoseAnbindung::LesenAbgeschlossen,
            Qt::QueuedConnection);
    connect(&lesen_, &LeseSequenz::lesenAbgebrochen, this, &DiagnoseAnbindung::GebuehrenAusgeblieben);
    connect(&abrechnung_, &Gebuehrenabrechnung::gebuehrenAusgewertet, this, &DiagnoseAnbindung::GebuehrenAusgewertet);
    fuehrung_.DauermodusSetzen(this);
}

DiagnoseAnbindung::~DiagnoseAnbindung()
{
    fuehrung_.DauermodusSetzen(nullptr);
}

bool DiagnoseAnbindung::Gewuenscht() const
{
    return aktiv_ && !geraetWeg_;
}

bool DiagnoseAnbindung::Ein() const
{
    return sequenz_->Ein();
}

void DiagnoseAnbindung::Betreten()
{
    // A read that ran in between gave the controls back.
    lesenButton_.setEnabled(false);
    zyklischNeuLesen_.setEnabled(false);
    if (!sequenz_->DiagnoseEin())
        return;
    // Whatever happened while the device was out of the mode went unreported.
    for (const auto& [zeile, spalte] : sequenz_->Zustand().LampenUngewissMachen())
        LampeMalen([zeile, spalte](QImage& bild, const MatrixGeometrie& g) {
            DiagnoseLampeUnbekanntZeichnen(bild, g, zeile, spalte);
        });
    nachschau_.Betreten(werte_.Einheiten);
}

void DiagnoseAnbindung::Verlassen()
{
    sequenz_->DiagnoseAus(PauseVorGebuehrenMs);
}

void DiagnoseAnbindung::SeiteVerlassen(int)
{
    if (!aktiv_)
        return;
    aktiv_ = false;
    // The ends of the calls under way can no longer be seen: the next charge read
    // completes their records with the units so far.
    offene_.AlleBeenden();
    lesenButton_.setEnabled(true);
    zyklischNeuLesen_.setEnabled(true);
    // While the charges of a call are read the device is out of diagnostic mode already;
    // switching it off again would take the line state from under that read. A job that
    // rings inside diagnostic mode ends first.
    fuehrung_.Einreihen({this, [this] {
        if (!aktiv_ && sequenz_->Ein())
            sequenz_->DiagnoseAus(PauseSeitenwechselMs);
    }, true});
}

void DiagnoseAnbindung::SeiteGewaehlt(int neueSeite)
{
    if (IstDiagnoseseite(neueSeite))
        Aktivieren();
}

void DiagnoseAnbindung::Beenden()
{
    aktiv_ = false;
    if (sequenz_->Ein())
        sequenz_->DiagnoseAus(0);
}

void DiagnoseAnbindung::GebuehrenAusgewertet()
{
    nachschau_.Durchgang(werte_.Einheiten);
    for (const OffeneVerbindung& v : offene_.FaelligeEntnehmen()) {
        // An internal call uses no units: the rise of the counter belongs to the outside call.
        const VerbindungsAbschluss a = v.intern ? VerbindungsAbschluss{} : abschluss_(v);
        const Verbindungsgebuehren gebuehren{a.Einheiten, a.Kosten, a.DauerSekunden};
        modell_.Abrechnen(v.eintrag, gebuehren);
        Warnen(v.eintrag, regeln_.BeiGebuehren(std::llround(a.Kosten * 100)));
        ProtokollErgebnis(protokoll_.VerbindungAbschliessen(v.eintrag, gebuehren));
        AnrufBeendetMelden(v.eintrag, gebuehren);
    }
}

void DiagnoseAnbindung::Aktivieren()
{
    aktiv_ = true;
    lesenButton_.setEnabled(false);
    zyklischNeuLesen_.setEnabled(false);
    fuehrung_.DauermodusPruefen();
}

void DiagnoseAnbindung::LesenAbgeschlossen()
{
    gespraechGebuehren_ = false;
    geraetWeg_ = false;
    if (ersteLesung_) {
        ersteLesung_ = false;
        if (startMitDiagnose_ && startMitDiagnose_()) {
            mainPageControl_.setCurrentIndex(int(Hauptseite::DiagnoseModus));
            Aktivieren();
        }
    }
    // Back into diagnostic mode, once the read has given the line back.
    fuehrung_.DauermodusPruefen();
}

void DiagnoseAnbindung::GespraechBeendet(int amtsleitung)
{
    offene_.Beenden(amtsleitung);
    GebuehrenLesenEinreihen();
}

void DiagnoseAnbindung::GebuehrenLesenEinreihen()
{
    // The line owner leaves diagnostic mode with the pause the device needs before a
    // charge request, and enters it again after the read.
    fuehrung_.Einreihen({this, [this] {
        gespraechGebuehren_ = true;
        if (!lesen_.GebuehrenAnfordern())
            gespraechGebuehren_ = false;
    }});
}

void DiagnoseAnbindung::GebuehrenAusgeblieben()
{
    // The call's record stays open; the next charge read completes it. With the device
    // gone, diagnostic mode waits for the read that finds it back.
    if (!gespraechGebuehren_)
        return;
    gespraechGebuehren_ = false;
    geraetWeg_ = !fuehrung_.Anschluss().IstOffen();
}

void DiagnoseAnbindung::Alarmieren()
{
    if (!fensterVerborgen_()) {
        // Every way back into the window sets the tray icon to "SMALL" again.
        alarmGezeigt_ = false;
        return;
    }
    if (alarmGezeigt_)
        return;
    const int aktion = aktionDiagnose_();
    if (aktion == 0) {
        alarmGezeigt_ = true;
        emit alarm();
    }
    if (aktion == 0 || aktion == 2)
        piepen_();
    if (aktion == 1 || aktion == 2) {
        mainPageControl_.setCurrentIndex(int(Hauptseite::DiagnoseModus));
        emit fensterZeigen();
    }
}

void DiagnoseAnbindung::LampeZeichnen(int zeile, int spalte, bool an)
{
    LampeMalen([zeile, spalte, an](QImage& bild, const MatrixGeometrie& g) {
        DiagnoseLampeZeichnen(bild, g, zeile, spalte, an);
    });
    nachschau_.LampeGeaendert(zeile + 1, spalte, an);
}

void DiagnoseAnbindung::LampeMalen(const std::function<void(QImage&, const MatrixGeometrie&)>& malen)
{
    QLabel& matrix = *seiten_.DiagnoseModus().DiagnoseMatrix;
    QImage bild = matrix.pixmap().toImage();
    if (bild.isNull())
        bild = DiagnoseGitter(matrix.size(), geometrie_);
    malen(bild, geometrie_);
    matrix.setPixmap(QPixmap::fromImage(bild));
}

void DiagnoseAnbindung::NummerZeigen(int nebenstelle, const QString& text)
{
    nummern_[static_cast<std::size_t>(nebenstelle)]->setText(text);
}

void DiagnoseAnbindung::VerbindungBeginnen(int nebenstelle, const QDateTime& beginn, const QString& nummer,
                                           const QString& name, int amtsleitung)
{
    const int nummerDerStelle = Nebenstellennummer(nebenstelle + 1);
    const int zeile = modell_.Anhaengen(beginn, nummerDerStelle, nummer, name);
    const bool intern = amtsleitung == DiagnoseZustand::kKeineAmtsleitung;
    const std::optional<int> bezug = intern ? std::nullopt : abrechnung_.VerbindungBeginnen(nummerDerStelle);
    // A record still open on the same line never gets its charges; its line in the log
    // ends after its start.
    if (const auto ersetzt = offene_.Beginnen(amtsleitung, {zeile, nebenstelle + 1, beginn, bezug, intern, {}, {}})) {
        abrechnung_.VerbindungAufgeben(Nebenstellennummer(ersetzt->nebenstelle));
        ProtokollErgebnis(protokoll_.VerbindungAufgeben(ersetzt->eintrag));
        angekuendigt_.erase(ersetzt->eintrag);
    }
    ProtokollErgebnis(protokoll_.VerbindungBeginnen(zeile, beginn, nummerDerStelle, nummer, name));
    const Zielart art = zielarten_.Bestimmen(nummer);
    Warnen(zeile, regeln_.BeimBeginn(nummer, beginn.time(), art));
    Anrufereignis anruf{beginn, nummerDerStelle, nummer, name.left(VerbindungsModell::kNameLaenge), ZielartName(art),
                        modell_.Warnung(zeile)};
    emit anrufBegonnen(anruf);
    angekuendigt_[zeile] = std::move(anruf);
}

void DiagnoseAnbindung::AnrufBeendetMelden(int zeile, const Verbindungsgebuehren& gebuehren)
{
    const auto it = angekuendigt_.find(zeile);
    if (it == angekuendigt_.end())
        return;
    Anrufereignis anruf = std::move(it->second);
    angekuendigt_.erase(it);
    anruf.warnung = modell_.Warnung(zeile);
    anruf.einheiten = gebuehren.einheiten;
    anruf.kosten = gebuehren.kosten;
    anruf.dauerSekunden = gebuehren.sekunden;
    emit anrufBeendet(anruf);
}

void DiagnoseAnbindung::Warnen(int zeile, const QString& grund)
{
    if (grund.isEmpty())
        return;
    modell_.Markieren(zeile, grund);
    meldung_.Senden(QStringLiteral("Auffälliger Anruf"), QStringLiteral("%1 wählt %2 (%3)")
                                                            .arg(modell_.Nebenstelle(zeile))
                                                            .arg(modell_.Rufnummer(zeile), grund));
}

void DiagnoseAnbindung::ProtokollErgebnis(Anrufprotokoll::Ergebnis ergebnis)
{
    using E = Anrufprotokoll::Ergebnis;
    // Once per run: a log that cannot be written stays so, and every call would say it again.
    if ((ergebnis == E::Fehler || ergebnis == E::FehlerBekannt) && !std::exchange(protokollFehlerGemeldet_, true))
        emit protokollFehler(protokoll_.Pfad(), protokoll_.Voll());
}
