#include "DiagnoseAnbindung.h"

#include "Einstellungen.h"
#include "ListenSpalten.h"
#include "ProgrammPfade.h"
#include "Seiten.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabVerbindungen.h"

#include "charges/Verbindungstexte.h"
#include "link/DiagnoseSequenz.h"
#include "link/KurzwahlNamen.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "views/DiagnoseLampen.h"
#include "views/MatrixGrundbild.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr int ErsteKurzwahl = 301;
constexpr int ErsteNebenstelle = 21;
// The device needs this long out of diagnostic mode before it answers a charge request.
constexpr int PauseVorGebuehrenMs = 2000;
constexpr int PauseSeitenwechselMs = 100;

enum Spalte { Einheiten = 4, Kosten = 5, Dauer = 6 };

Kurzwahlverzeichnis KurzwahlenLesen(const Einstellungen& einstellungen)
{
    Kurzwahlverzeichnis kurzwahlen;
    for (std::size_t n = 1; n < kurzwahlen.size(); ++n) {
        const int code = ErsteKurzwahl - 1 + static_cast<int>(n);
        kurzwahlen[n] = {einstellungen.KurzwahlRufnummer(code), einstellungen.KurzwahlName(code)};
    }
    return kurzwahlen;
}

// The widths suit the narrow font of the original form; with a wider one the time stamp
// would be cut, and it is the one column nobody can do without.
void ZeitspalteVerbreitern(QTreeWidget& liste)
{
    constexpr int Rand = 12;
    const int noetig = liste.fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + Rand;
    if (liste.header()->sectionSize(0) < noetig)
        liste.header()->resizeSection(0, noetig);
}

bool IstDiagnoseseite(int seite)
{
    return seite == int(Hauptseite::DiagnoseModus) || seite == int(Hauptseite::Verbindungen);
}

} // namespace

DiagnoseAnbindung::DiagnoseAnbindung(const Teile& teile, Abschluss abschluss, QObject* parent)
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
    , abschluss_(std::move(abschluss))
    , piepen_(&QApplication::beep)
    , sequenz_(std::make_unique<DiagnoseSequenz>(teile.fuehrung, teile.uebertragung,
                                                 teile.einstellungen.Freischaltcode(), teile.werte))
    , protokoll_(ProgrammPfade::DatenDatei(QStringLiteral(".log")))
{
    sequenz_->Zustand().KurzwahlenSetzen(KurzwahlenLesen(teile.einstellungen));

    const Ui::TabDiagnoseModus& d = seiten_.DiagnoseModus();
    nummern_ = {d.LabelNummer21, d.LabelNummer22, d.LabelNummer23, d.LabelNummer24,
                d.LabelNummer25, d.LabelNummer26, d.LabelNummer27, d.LabelNummer28};
    ListenSpaltenEinrichten(seiten_.Seite(Hauptseite::Verbindungen));
    ZeitspalteVerbreitern(*seiten_.Verbindungen().VerbindungsListView);

    DiagnoseSequenz& s = *sequenz_;
    connect(&s, &DiagnoseSequenz::blockEmpfangen, this, &DiagnoseAnbindung::Alarmieren);
    connect(&s, &DiagnoseSequenz::lampeGeaendert, this, &DiagnoseAnbindung::LampeZeichnen);
    connect(&s, &DiagnoseSequenz::nummerGeaendert, this, &DiagnoseAnbindung::NummerZeigen);
    connect(&s, &DiagnoseSequenz::verbindungBegonnen, this,
            [this](int e, const QDateTime& beginn, const QString& nummer, const QString& name) {
                VerbindungBeginnen(e, beginn, nummer, name);
            });
    connect(&s, &DiagnoseSequenz::gespraechBeendet, this, &DiagnoseAnbindung::GespraechBeendet);
    // Queued: the read sequence goes idle (state, controls) after it has announced its end,
    // and diagnostic mode must come after that, not be undone by it.
    connect(&lesen_, &LeseSequenz::lesenAbgeschlossen, this, &DiagnoseAnbindung::LesenAbgeschlossen,
            Qt::QueuedConnection);
    connect(&lesen_, &LeseSequenz::lesenAbgebrochen, this, &DiagnoseAnbindung::GebuehrenAusgeblieben);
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
    sequenz_->DiagnoseEin();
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
    DiagnoseZustand& zustand = sequenz_->Zustand();
    const int nebenstelle = zustand.OffeneVerbindung();
    if (nebenstelle == 0 || !abschluss_)
        return;
    const VerbindungsAbschluss a = abschluss_(nebenstelle, zustand.VerbindungsBeginn());
    zustand.OffeneVerbindungSchliessen();
    if (offenerEintrag_) {
        offenerEintrag_->setText(Einheiten, a.EinheitenText);
        offenerEintrag_->setText(Kosten, a.KostenText);
        offenerEintrag_->setText(Dauer, a.DauerText);
        offenerEintrag_ = nullptr;
    }
    protokoll_.VerbindungAbschliessen({a.Einheiten, a.Kosten, a.DauerSekunden});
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

void DiagnoseAnbindung::GespraechBeendet()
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
    QLabel& matrix = *seiten_.DiagnoseModus().DiagnoseMatrix;
    QImage bild = matrix.pixmap().toImage();
    if (bild.isNull())
        bild = DiagnoseGitter(matrix.size(), geometrie_);
    DiagnoseLampeZeichnen(bild, geometrie_, zeile, spalte, an);
    matrix.setPixmap(QPixmap::fromImage(bild));
}

void DiagnoseAnbindung::NummerZeigen(int nebenstelle, const QString& text)
{
    nummern_[static_cast<std::size_t>(nebenstelle)]->setText(text);
}

void DiagnoseAnbindung::VerbindungBeginnen(int nebenstelle, const QDateTime& beginn, const QString& nummer,
                                           const QString& name)
{
    const int nummerDerStelle = ErsteNebenstelle + nebenstelle;
    protokoll_.VerbindungBeginnen(beginn, nummerDerStelle, nummer, name);
    QTreeWidget& liste = *seiten_.Verbindungen().VerbindungsListView;
    auto* zeile = new QTreeWidgetItem(&liste);
    const auto texte = VerbindungsZeile(beginn, nummerDerStelle, nummer, name, std::nullopt);
    for (int spalte = 0; spalte < int(texte.size()); ++spalte)
        zeile->setText(spalte, texte[static_cast<std::size_t>(spalte)]);
    offenerEintrag_ = zeile;
}
