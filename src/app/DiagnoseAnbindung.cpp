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
    connect(&fuehrung_, &Leitungsfuehrung::frei, this, [this] {
        if (einWartet_ && aktiv_ && !gespraechGebuehren_)
            Einschalten();
    });
}

DiagnoseAnbindung::~DiagnoseAnbindung() = default;

void DiagnoseAnbindung::SeiteVerlassen(int)
{
    if (!aktiv_)
        return;
    aktiv_ = false;
    einWartet_ = false;
    lesenButton_.setEnabled(true);
    zyklischNeuLesen_.setEnabled(true);
    // While the charges of a call are read the device is out of diagnostic mode already;
    // switching it off again would take the line state from under that read.
    if (sequenz_->Ein())
        sequenz_->DiagnoseAus(PauseSeitenwechselMs);
}

void DiagnoseAnbindung::SeiteGewaehlt(int neueSeite)
{
    if (IstDiagnoseseite(neueSeite))
        Aktivieren();
}

void DiagnoseAnbindung::Beenden()
{
    if (aktiv_ && sequenz_->Ein())
        sequenz_->DiagnoseAus(0);
    aktiv_ = false;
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
    // The end of the charge read of a finished call switches it on.
    if (!gespraechGebuehren_)
        Einschalten();
}

void DiagnoseAnbindung::Einschalten()
{
    // Cleared first: switching on gives the line back, and "frei" must not start it again.
    einWartet_ = false;
    if (!sequenz_->DiagnoseEin())
        einWartet_ = true;
}

void DiagnoseAnbindung::LesenAbgeschlossen()
{
    bool zurueck = false;
    if (gespraechGebuehren_) {
        gespraechGebuehren_ = false;
        // Only while the user still has the page open; the page stays as it is.
        zurueck = aktiv_;
    }
    if (ersteLesung_) {
        ersteLesung_ = false;
        if (startMitDiagnose_ && startMitDiagnose_()) {
            mainPageControl_.setCurrentIndex(int(Hauptseite::DiagnoseModus));
            zurueck = true;
        }
    }
    if (zurueck)
        Aktivieren();
}

void DiagnoseAnbindung::GespraechBeendet()
{
    gespraechGebuehren_ = true;
    if (!sequenz_->DiagnoseAus(PauseVorGebuehrenMs)) {
        gespraechGebuehren_ = false;
        return;
    }
    if (!lesen_.GebuehrenAnfordern())
        GebuehrenAusgeblieben();
}

void DiagnoseAnbindung::GebuehrenAusgeblieben()
{
    // Without this the charges of the call would be awaited for ever, the device left out of
    // diagnostic mode and every later call unrecorded. The call's record stays open; the
    // next charge read completes it. With the device gone the flag stays: the user's next
    // read, once it is back, returns to diagnostic mode.
    if (!gespraechGebuehren_ || !fuehrung_.Anschluss().IstOffen())
        return;
    gespraechGebuehren_ = false;
    if (aktiv_)
        Aktivieren();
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
