/*
 * Builds the main window of a program that configures a telephone system over a serial line,
 * creates its subsystem objects and connects them by signals and callbacks. The constructor runs
 * the build steps in a fixed order, because later steps take references to objects made by earlier
 * ones. OnCreate then reads the command line and settings, checks the port and, once the line has
 * been handed over, continues in StartFortsetzen with opening the port and the first read. What is
 * read lands in the shared abbild_, and the views are refreshed by signals of the read sequence. A
 * one-second tick drives the cyclic read, the answer watch and the clock.
 */
#include "HauptFenster.h"

#include "AnschlussWahl.h"
#include "AuswertungsDialog.h"
#include "Bezeichnungen.h"
#include "DiagnoseAnbindung.h"
#include "DruckAnbindung.h"
#include "settings/Einstellungen.h"
#include "ErsterStart.h"
#include "FensterAnzeige.h"
#include "desktop/FensterPlatz.h"
#include "GebuehrenAnbindung.h"
#include "aufzeichnung/Wiederkehr.h"
#include "charges/Gebuehrenabrechnung.h"
#include "desktop/Hilfe.h"
#include "link/OeffnungsMeldung.h"
#include "BeimErstenZeigen.h"
#include "InfoAnimation.h"
#include "KonfigurierAnbindung.h"
#include "KurzwahlAnbindung.h"
#include "ListenSpalten.h"
#include "views/FormularSpalten.h"
#include "views/Maskenfeld.h"
#include "desktop/ProgrammEnde.h"
#include "ProgrammParameter.h"
#include "settings/ProgrammPfade.h"
#include "SchreibFehlerAnzeige.h"
#include "views/SeitenWechsel.h"
#include "schedule/SekundenTakt.h"
#include "StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "schedule/Zeitdienste.h"
#include "views/Zeitfeld.h"
#include "schedule/ZyklischesLesen.h"
#include "ui_HauptFenster.h"
#include "ui_TabSheetWecker.h"
#include "ui_ZeitParametrierung.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabAnklopfen.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabINIDatei.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabParametrierung.h"
#include "ui_TabProgrammInfo.h"
#include "ui_TabVerbindungen.h"
#include "ui_TabZuordnung.h"
#include "ui_abParametrierung.h"

#include "link/AntwortUeberwachung.h"
#include "views/DialogOeffnen.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Lesestart.h"
#include "link/WahlLeitung.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"
#include "resources/Version.h"
#include "steuerung/AnlagenDienst.h"
#include "steuerung/LeitungsUebernahme.h"
#include "charges/GebuehrenVeroeffentlichung.h"
#include "steuerung/Anlagenauftraege.h"
#include "steuerung/GebuehrenLauf.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsDatei.h"
#include "model/Nebenstellen.h"
#include "views/KonfigurationsDateiAktionen.h"
#include "views/KonfigurationsAnsicht.h"
#include "views/MatrixGrundbild.h"
#include "views/PasswortSeite.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString Titel = QStringLiteral("WinQuarn - Konfiguration der Quarn 2610/2620");
// Where the window stands until the settings file says otherwise.
constexpr QPoint EntwurfsPosition(321, 380);

// A missing widget counts as an empty rectangle at 0,0, so the loops over head widgets need no
// null check of their own.
QRect Rechteck(const QWidget* w)
{
    return w ? w->geometry() : QRect();
}

// Lays a page out before it has ever been shown, so that the geometry of its children can be read.
// The page must have a layout, as the pointer is used unchecked.
void AnordnungJetzt(QWidget& seite)
{
    // The page only grows, each dimension on its own: a hint of 600x400 on a page of 640x300 gives
    // 640x400.
    seite.resize(seite.sizeHint().expandedTo(seite.size()));
    // activate() does nothing for a layout that counts as up to date, so it is marked stale first.
    seite.layout()->invalidate();
    seite.layout()->activate();
}

} // namespace

// The arguments pass through the two other constructors; the last one does the work.
THauptFenster::THauptFenster(QWidget* parent)
    : THauptFenster(std::make_unique<WahlLeitung>(), parent)
{
}

// SerielleGeraeteSuchen is handed on as a function and not called here; the search runs when
// OnCreate asks geraete_ for the list.
THauptFenster::THauptFenster(std::unique_ptr<Leitung> leitung, QWidget* parent)
    : THauptFenster(std::move(leitung), SerielleGeraeteSuchen, parent)
{
}

// Takes ownership of the line, which must not be null: the body uses it at once. The device source
// is kept, because OnCreate calls it and ProgrammParameter receives it too.
THauptFenster::THauptFenster(std::unique_ptr<Leitung> leitung, GeraeteQuelle geraete, QWidget* parent)
    : QMainWindow(parent), form_(std::make_unique<Ui::HauptFenster>()),
      leitung_(std::move(leitung)), geraete_(std::move(geraete)),
      iniDateiname_(Einstellungen::IniDateinameBestimmen())
{
    // The unique_ptr is the sole owner from here on. A line that still had a QObject parent would
    // be deleted a second time by that parent.
    leitung_->setParent(nullptr);
    // The form comes first, since the later steps look up its widgets and pages.
    FormAufbauen();
    TeileAufbauen();
    TaktAufbauen();
    // Needed before the speed dials, the tray and diagnostic mode, which all connect to
    // seitenWechsel_ or receive it.
    SeitenwechselAufbauen();
    KurzwahlenAufbauen();
    // Needs animation_, zyklus_ and kurzwahlen_ from the steps above, and creates anschlussWahl_,
    // which callbacks built in TeileAufbauen have been waiting for.
    TaskleisteAufbauen();
    ZeitdiensteAufbauen();
    // Comes last because it connects to taskleiste_ and takes the directory of kurzwahlen_. It
    // also creates abrechnung_, which GebuehrenAufbauen dereferences later in OnCreate.
    DiagnoseAufbauen();
}

THauptFenster::~THauptFenster()
{
    // Closed while the members still exist. They are destroyed only after this body, so whatever
    // the closing sets off still finds its receivers.
    leitung_->Schliessen();
}

void THauptFenster::FormAufbauen()
{
    // CustomizeWindowHint switches off the default title bar buttons, so only those listed here
    // appear: close and context help, but neither minimise nor maximise. Changing the flags would
    // hide a visible window; at this point it has not been shown yet.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowContextHelpButtonHint);
    setWindowTitle(Titel);
    // The form is set up on an inner widget, not on the window itself, which leaves the main
    // window free to manage its status bar. setCentralWidget takes ownership of the inner widget.
    auto* flaeche = new QWidget(this);
    form_->setupUi(flaeche);
    setCentralWidget(flaeche);
    move(EntwurfsPosition);

    // MainPageControl exists only after setupUi, so the page collection cannot be built earlier.
    seiten_ = std::make_unique<HauptSeiten>(*form_->MainPageControl);
    statusZeile_ = new StatusZeile(this);
    setStatusBar(statusZeile_);
}

void THauptFenster::TeileAufbauen()
{
    // The display gets the forms whose controls it enables or disables, together with the status
    // line and abbild_. Most of the parts below take it by reference, so it is made first.
    anzeige_ = std::make_unique<FensterAnzeige>(
        *this, FreigabeFormulare{form_.get(), &seiten_->Parametrierung(), &seiten_->AnschlussParameter()},
        *statusZeile_, abbild_);
    fuehrung_ = std::make_unique<Leitungsfuehrung>(*leitung_);
    // The firmware is asked for through a callback, because abbild_ has not been filled by a read
    // yet and its value can change with a later one.
    uebertragung_ = std::make_unique<Uebertragung>(*leitung_, [this] { return abbild_.AnlagenFirmware(); });
    connect(uebertragung_.get(), &Uebertragung::meldung, statusZeile_, &StatusZeile::StatusMeldung);
    antwort_ = std::make_unique<AntwortUeberwachung>();
    // Anything received over the line switches the answer watch off; its seconds are counted by
    // the tick set up in TaktAufbauen.
    connect(fuehrung_.get(), &Leitungsfuehrung::empfangen, antwort_.get(), &AntwortUeberwachung::Abschalten);

    HauptSeiten& s = *seiten_;
    // The pages are passed by position, so their order here must match the members of
    // KonfigurationsAnsicht::Seiten. geometrie_ still has its default content now;
    // MatrizenZeichnen fills it in OnCreate.
    konfigurationsAnsicht_ = std::make_unique<KonfigurationsAnsicht>(
        KonfigurationsAnsicht::Seiten{s.Konfiguration(), s.Zuordnung(), s.Anklopfen(),
                                      s.GrundParameter(), s.AnschlussParameter(),
                                      &s.Unterseite(Parametrierseite::GrundParameter),
                                      &s.Unterseite(Parametrierseite::AnschlussParameter),
                                      s.Seite(Hauptseite::Gebuehren), s.Seite(Hauptseite::Kurzwahlen),
                                      s.Seite(Hauptseite::Konfiguration), s.Seite(Hauptseite::Zuordnung),
                                      s.Seite(Hauptseite::Berechtigungen), s.Seite(Hauptseite::Anklopfen)},
        abbild_, werte_, geometrie_, [this] { return fuehrung_->Frei(); });
    // Leaving an editor's sub-page stores its pending edits; showing one loads it.
    QTabWidget& unterseiten = s.ParametrierungPageControl();
    connect(&unterseiten, &QTabWidget::currentChanged, this, [this, &unterseiten](int seite) {
        konfigurationsAnsicht_->ParametrierungPageChange(unterseiten.widget(seite));
    });
    // Coming back to the parameter page does not change its inner tab, so the handler above stays
    // silent. The sub-page on top is therefore loaded from here. The opposite direction, storing
    // on leaving, is done in OnMainPageChanging.
    connect(form_->MainPageControl, &QTabWidget::currentChanged, this, [this, &unterseiten](int seite) {
        if (seite == int(Hauptseite::Parametrierung))
            konfigurationsAnsicht_->AnlagenParameterGezeigt(unterseiten.currentWidget());
    });

    lesen_ = std::make_unique<LeseSequenz>(*fuehrung_, *uebertragung_, abbild_, *anzeige_, *antwort_);
    // The lambdas below hold a reference to the view, not the unique_ptr. That holds because
    // konfigurationsAnsicht_ is declared before lesen_ and so outlives it.
    KonfigurationsAnsicht& ansicht = *konfigurationsAnsicht_;
    connect(lesen_.get(), &LeseSequenz::grundkonfigurationGelesen, this,
            [&ansicht] { ansicht.GrundkonfigurationAnzeigen(); });
    connect(lesen_.get(), &LeseSequenz::endgeraetekonfigurationGelesen, this,
            [&ansicht] { ansicht.EndgeraetekonfigurationAnzeigen(); });
    // Set by the first finished read and never reset. The window placement, the time control and
    // the wake times look at this flag through callbacks.
    connect(lesen_.get(), &LeseSequenz::lesenAbgeschlossen, this, [this] { messageHookAktiv_ = true; });
    // anschlussWahl_ is still null here and is created in TaskleisteAufbauen. Capturing this
    // postpones the access until a read is started; a reference taken now would be to nothing.
    lesestart_ = std::make_unique<Lesestart>(*fuehrung_, *lesen_, [this] { return anschlussWahl_->Sicherstellen(); });
    connect(form_->LesenButton, &QPushButton::clicked, lesestart_.get(), &Lesestart::Starten);

    // Takes references to the line, the transmitter, the view and the password, so it follows
    // them. ZeitdiensteAufbauen uses its files and its sequence later.
    konfigurieren_ = std::make_unique<KonfigurierAnbindung>(KonfigurierAnbindung::Teile{
        s, abbild_, ansicht, passwort_, *fuehrung_, *uebertragung_, *anzeige_, *this});
}

void THauptFenster::TaktAufbauen()
{
    // The callback answers whether a cyclic read may run: not while a recording is active.
    // aufzeichnung_ is created only in DiagnoseAufbauen, hence the null test, which counts a
    // missing recorder as no obstacle.
    zyklus_ = std::make_unique<ZyklischesLesen>(*form_->ZyklischNeuLesen, *form_->LabelZyklischNeuLesen,
                                                [this] { return !(aufzeichnung_ && aufzeichnung_->Aktiv()); });
    connect(zyklus_.get(), &ZyklischesLesen::lesen, lesestart_.get(), &Lesestart::Starten);
    takt_ = std::make_unique<SekundenTakt>();
    // Each step is registered under its own Taktschritt. More follow after the start of the tick:
    // closing in GebuehrenAufbauen, and those of the time services in ZeitdiensteAufbauen.
    takt_->Anmelden(Taktschritt::ZyklischLesen, [this] { zyklus_->Sekunde(); });
    takt_->Anmelden(Taktschritt::Antwort, [this] { antwort_->Sekunde(); });
    takt_->Anmelden(Taktschritt::Uhr, [this] { statusZeile_->AktualisiereUhrzeit(); });
    takt_->Starten();
}

void THauptFenster::SeitenwechselAufbauen()
{
    seitenWechsel_ = new SeitenWechsel(*form_->MainPageControl, this);
    // Qt calls directly connected slots in the order of their connection. As these two come before
    // those of the speed dials and diagnostic mode, the status line is cleared first and messages
    // of the later slots remain.
    connect(seitenWechsel_, &SeitenWechsel::wechselt, this, &THauptFenster::OnMainPageChanging);
    connect(seitenWechsel_, &SeitenWechsel::gewechselt, this, &THauptFenster::OnMainPageChange);
    animation_ = new InfoAnimation(*seiten_->ProgrammInfo().AnimationControl, this);
}

void THauptFenster::OnCreate(const QStringList& argumente)
{
    ListenSpaltenEinrichten(*this);
    MatrizenZeichnen();
    form_->MainPageControl->setCurrentIndex(int(Hauptseite::Konfiguration));
    // With a password set, a new one is accepted only after the old one has been given.
    konfigurieren_->Passwort().Einstellen();
    statusZeile_->StatusMeldung(MeldungKeine, ArtNormal);

    // The options must be known before StartseitenWaehlen and GebuehrenAufbauen, both of which
    // look at AutoEnde.
    startOptionen_ = Befehlszeile::Auswerten(argumente);
    StartseitenWaehlen();
    statusZeile_->AktualisiereUhrzeit();
    VersionsZeileFuellen();

    // The result serves only to choose the error text: with Offen, AnschlussPruefen asks the user
    // to assign a port instead of calling the name invalid.
    const ErsterStart ersterStart = ErsterStartZuordnen(iniDateiname_, geraete_());
    const Einstellungen einstellungen(iniDateiname_);
    programmParameter_->AnschlussListeFuellen();
    // Here rather than in the constructor: "AUTOENDE" is known only now. Before the port is
    // checked: a start that stops there can still read once the user has picked a port that
    // opens, and its charges must be accounted like any other.
    GebuehrenAufbauen();
    // Before the port is checked, too: a start that stops there still saves times and wake
    // times once the user has picked a port, into this file and over the rows it holds.
    zeitdienste_->Lesen(einstellungen);
    if (!AnschlussPruefen(einstellungen, ersterStart == ErsterStart::Offen)) {
        // The line keeps the name, so that later reports quote it; no device stands behind it.
        leitung_->Oeffnen(anschluss_, QString());
        // The message says what to do next; it is shown, not kept in the tray.
        return taskleiste_->StartAnzeigen(startOptionen_.Icon);
    }
    // Reached only with a valid port name; after a failed check the window stays at its initial
    // position.
    FensterwerteLesen(einstellungen);
    // The recorder of this user may hold the port: it hands it over first. The calls it
    // recorded go on being recorded here, as with "DIAGNOSE".
    uebernahme_ = std::make_unique<LeitungsUebernahme>(
        GebuehrenVeroeffentlichung::DienstnameFuer(ProgrammPfade::ProgrammDatei()));
    // The rest of the start hangs on this callback, so uebernahme_ is a member and survives the
    // return from OnCreate.
    uebernahme_->Anfordern([this](bool uebernommen) {
        // The takeover can only switch recording on: with the option given it stays true even if
        // nothing was taken over, and without it the takeover alone decides.
        startOptionen_.DiagnoseNachLesen = startOptionen_.DiagnoseNachLesen || uebernommen;
        StartFortsetzen();
    });
}

void THauptFenster::StartFortsetzen()
{
    // Opened anew, because the settings object in OnCreate is a local that may be gone when the
    // callback arrives.
    const Einstellungen einstellungen(iniDateiname_);
    if (!SchnittstelleOeffnen(einstellungen))
        return taskleiste_->StartAnzeigen(startOptionen_.Icon);
    // Comes before the cycle is restarted below, since it reads the cycle settings.
    AnlagenwerteLesen(einstellungen);

    seiten_->Parametrierung().GebuehrenUebertragen->setChecked(false);
    zyklus_->Neustarten();
    form_->ZyklischNeuLesen->setChecked(startOptionen_.ZyklischStart);

    taskleiste_->StartAnzeigen(startOptionen_.Icon);
    // The first read takes the same path as the button and the cyclic read. Its completion sets
    // messageHookAktiv_.
    lesestart_->Starten();
}

// Measures the column and row heads of the laid-out pages, turns them into one shared geometry and
// draws the empty matrices from it. It has to run after the columns are set up and before anything
// is drawn into the matrices.
void THauptFenster::MatrizenZeichnen()
{
    // A page lays its controls out when it is first shown; the matrices need their places now.
    for (Hauptseite seite : {Hauptseite::Zuordnung, Hauptseite::Anklopfen, Hauptseite::DiagnoseModus})
        AnordnungJetzt(seiten_->Seite(seite));
    const QWidget& zuordnung = seiten_->Seite(Hauptseite::Zuordnung);
    // Entries can be null when a head is missing from the page; Rechteck turns those into empty
    // rectangles.
    const JeMsn<QWidget> msnKoepfe = MsnSpalte<QWidget>(zuordnung, FormularSpalte::Msn);
    std::array<QRect, MsnZeilen> spalten;
    for (std::size_t s = 0; s < spalten.size(); ++s)
        spalten[s] = Rechteck(msnKoepfe[s]);
    const JeAnschluss<QWidget> anschlussKoepfe = AnschlussSpalte<QWidget>(zuordnung, FormularSpalte::Anschluss);
    std::array<QRect, AnschlussZeilen> zeilen;
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        zeilen[z] = Rechteck(anschlussKoepfe[z]);
    const Ui::TabDiagnoseModus& d = seiten_->DiagnoseModus();
    const std::array<QWidget*, 9> diagnoseKoepfe =
        ZeilenSpalte<QWidget, 9>(seiten_->Seite(Hauptseite::DiagnoseModus), FormularSpalte::Diagnosekopf);
    std::array<QRect, 9> diagnose;
    for (std::size_t s = 0; s < diagnose.size(); ++s)
        diagnose[s] = Rechteck(diagnoseKoepfe[s]);
    // The drawing below and diagnostic mode both work with this result, so it must be complete
    // before the first background is made.
    geometrie_ = MatrixGeometrieBerechnen(spalten, zeilen, diagnose, Rechteck(d.DiagnoseAnschluss21),
                                          Rechteck(d.DiagnoseMatrix));

    const QPixmap leer = QPixmap::fromImage(VorlageCheckbox());
    const QWidget& berechtigungen = seiten_->Seite(Hauptseite::Berechtigungen);
    for (const char* spalte : {FormularSpalte::ImpulsMatrix, FormularSpalte::Amtsholung})
        for (QLabel* bild : AnschlussSpalte<QLabel>(berechtigungen, spalte))
            if (bild)
                bild->setPixmap(leer);

    // The first column's boxes stand under the middle of its head, as the others do.
    const auto grundbild = [this](QLabel* bild, const QWidget* ersterKopf, int spaltenZahl, bool ohneDiagonale) {
        // Moves the boxes right until the first one is centred under its head. With a head centre
        // at 120, a box 13 wide and a label at x 90, the inset is 120 - 6 - 90 = 24. A negative
        // result becomes 0. Head and label must have the same parent, or their x values cannot be
        // compared.
        const int einzug = std::max(0, Rechteck(ersterKopf).center().x() - VorlageCheckbox().width() / 2 - bild->x());
        // Set before the picture is made, because contentsRect() below is already reduced by this
        // margin. In the other order the picture would be wider than the room left for it.
        bild->setContentsMargins(einzug, 0, 0, 0);
        bild->setPixmap(QPixmap::fromImage(
            MatrixGrundbild(bild->contentsRect().size(), geometrie_, spaltenZahl, ohneDiagonale)));
    };
    const Ui::TabAnklopfen& anklopfen = seiten_->Anklopfen();
    grundbild(seiten_->Zuordnung().MSNMatrixZuordnung, msnKoepfe[0], 10, false);
    grundbild(anklopfen.MSNMatrixAnklopfen, anklopfen.Text0d, 10, false);
    grundbild(anklopfen.abMatrixAnklopfen, anklopfen.TextSpalte21d, 8, true);
    // A quarter of a megabyte that few runs show: drawn with its page (or by the first lamp).
    QLabel& diagnoseMatrix = *d.DiagnoseMatrix;
    // The size is taken at the first showing, when the page has its layout. The null test keeps a
    // picture that is already there, together with what has been drawn into it.
    BeimErstenZeigen(diagnoseMatrix, [this, &diagnoseMatrix] {
        if (diagnoseMatrix.pixmap().isNull())
            diagnoseMatrix.setPixmap(QPixmap::fromImage(DiagnoseGitter(diagnoseMatrix.size(), geometrie_)));
    });
}

// Puts pages, selection boxes and selected indices into one common starting state. With AutoEnde
// the window opens on the charges page.
void THauptFenster::StartseitenWaehlen()
{
    form_->MainPageControl->setCurrentIndex(
        int(startOptionen_.AutoEnde ? Hauptseite::Gebuehren : Hauptseite::Konfiguration));
    seiten_->ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::GrundParameter));
    const Ui::abParametrierung& ab = seiten_->AnschlussParameter();
    for (QComboBox* box : {seiten_->GrundParameter().MSNAuswahl, ab.abAuswahl, ab.BerechtigungsAuswahl,
                           ab.DienstAuswahl, ab.ComboBoxRufUmleitung})
        if (box->count() > 0)
            box->setCurrentIndex(0);
    // Set directly and not left to the boxes: a box that already stands at entry 0 emits no change
    // signal, so nobody would update these two.
    werte_.GewaehlteMSN = 0;
    werte_.GewaehlterAnschluss = 0;
}

void THauptFenster::VersionsZeileFuellen()
{
    QLabel* zeile = seiten_->ProgrammInfo().VersionsString;
    QString text = zeile->text();
    // Each pass replaces the first "%s" still left, so the version goes to the first one and the
    // date to the second. In "V %s (%s)" the first is at 2; after inserting "1.0" the next is at
    // 7. Without a placeholder the text stays as it is, so a second call changes nothing.
    for (const QString& wert : {ProgrammVersion, VersionsDatum})
        if (const int stelle = text.indexOf(QStringLiteral("%s")); stelle >= 0)
            text.replace(stelle, 2, wert);
    zeile->setText(text);
}

// Stores the port name even if it is refused, as messages and the D-Bus status quote it. The
// comparison is exact after trimming: " COM2 " gives index 1, while "com2" and "COM5" give -1 and
// thus false.
bool THauptFenster::AnschlussPruefen(const Einstellungen& einstellungen, bool zuordnenZeigen)
{
    anschluss_ = einstellungen.Anschluss().trimmed();
    static const QStringList gueltig{QStringLiteral("COM1"), QStringLiteral("COM2"),
                                     QStringLiteral("COM3"), QStringLiteral("COM4")};
    const int nummer = gueltig.indexOf(anschluss_);
    // The index is used directly for the box, so its entries must stand in the same order as the
    // list above. An unknown name selects the first entry.
    seiten_->ProgrammParameter().COMSchnittstelle->setCurrentIndex(std::max(nummer, 0));
    if (nummer < 0) {
        // A first start that found no single adapter to take says where the port is chosen.
        statusZeile_->StatusMeldung(zuordnenZeigen ? MeldungPortZuordnen : MeldungPortadresseUngueltig, ArtFehler,
                                    anschluss_);
        return false;
    }
    return true;
}

void THauptFenster::FensterwerteLesen(const Einstellungen& einstellungen)
{
    fensterPlatz_->Lesen(einstellungen);
    programmParameter_->Lesen(einstellungen);
}

// Opens the port for the start and reports failure in the status line, leaving the caller to
// decide how to go on. AnschlussPruefen must have set anschluss_ before.
bool THauptFenster::SchnittstelleOeffnen(const Einstellungen& einstellungen)
{
    statusZeile_->StatusMeldung(MeldungSchnittstelleOeffnen, ArtFortschritt, anschluss_);
    // Set before the opening, so that the log file is already in place then. An empty name is
    // passed when debugging is off.
    leitung_->ProtokollDateiSetzen(startOptionen_.Debug ? ProgrammPfade::DebugProtokoll() : QString());
    const QString pfad = einstellungen.Geraetepfad(anschluss_);
    if (!leitung_->Oeffnen(anschluss_, pfad)) {
        // Error and blocking process are asked of the line directly after the failed attempt,
        // before another attempt can replace them.
        const OeffnungsMeldung meldung = OeffnungsMeldungFuer(leitung_->OeffnenFehler(), anschluss_, pfad,
                                                              leitung_->SperrenderProzess());
        statusZeile_->StatusMeldung(meldung.nummer, ArtFehler, meldung.text);
        return false;
    }
    return true;
}

void THauptFenster::AnlagenwerteLesen(const Einstellungen& einstellungen)
{
    BezeichnungenAnzeigen(*seiten_, einstellungen);
    programmParameter_->ZyklusUndSchriftLesen(einstellungen);
}

void THauptFenster::FensterHervorholen()
{
    // Comes first, because a hidden or minimised window cannot be raised or activated. It also
    // ends a maximised state.
    showNormal();
    raise();
    activateWindow();
}

// Handles the page being left, given by its old index, while OnMainPageChange handles the new one.
void THauptFenster::OnMainPageChanging(int alteSeite)
{
    statusZeile_->StatusMeldung(MeldungKeine, ArtNormal);
    // The inner tab does not change when the whole parameter page is left, so its pending edits
    // are stored by this call.
    if (alteSeite == int(Hauptseite::Parametrierung))
        konfigurationsAnsicht_->ParametrierungPageChange(seiten_->ParametrierungPageControl().currentWidget());
}

void THauptFenster::OnMainPageChange(int neueSeite)
{
    // The animation runs only while its page is selected; each change to another page stops it.
    if (neueSeite == int(Hauptseite::ProgrammInfo))
        animation_->Starten();
    else
        animation_->Anhalten();
    const int firmware = abbild_.FirmwareNummer();
    // Only a notice: the page still opens, and the check is repeated at each visit, so a read that
    // brings newer firmware ends the message.
    if (neueSeite == int(Hauptseite::Anklopfen) && firmware < FirmwareAnklopfen)
        statusZeile_->StatusMeldung(MeldungAnklopfenNichtVerfuegbar, ArtFehler);
}

// The speed dials and the printing that waits for them.
void THauptFenster::KurzwahlenAufbauen()
{
    HauptSeiten& s = *seiten_;
    kurzwahlen_ = std::make_unique<KurzwahlAnbindung>(KurzwahlAnbindung::Teile{
        s.Kurzwahlen(), s.Seite(Hauptseite::Kurzwahlen), abbild_, *fuehrung_, *uebertragung_, *anzeige_, *antwort_,
        iniDateiname_});
    connect(seitenWechsel_, &SeitenWechsel::gewechselt, kurzwahlen_.get(), &KurzwahlAnbindung::OnMainPageChange);
    // Printing works on the speed dials, so kurzwahlen_ must exist here. As drucken_ is declared
    // after it, it is also destroyed first.
    drucken_ = std::make_unique<DruckAnbindung>(DruckAnbindung::Teile{
        s, abbild_, werte_, *konfigurationsAnsicht_, *kurzwahlen_, *anzeige_, *this, ProgrammVersion});
}

// Called once from OnCreate, since a second call would register the closing step and connect the
// signals again.
void THauptFenster::GebuehrenAufbauen()
{
    gebuehren_ = std::make_unique<GebuehrenAnbindung>(
        GebuehrenAnbindung::Teile{*seiten_, abbild_, werte_, *konfigurationsAnsicht_, *anzeige_, *abrechnung_,
                                  iniDateiname_},
        startOptionen_.AutoEnde);
    connect(gebuehren_.get(), &GebuehrenAnbindung::schreibFehler, this,
            [this](const QString& text) { SchreibFehlerZeigen(*this, text); });
    // With gebuehren_ as the context object, Qt drops the connection when that object goes, so the
    // lambda does not run without it. The collector inside lives until the end of the lambda and
    // thereby spans the whole evaluation.
    connect(lesen_.get(), &LeseSequenz::gebuehrenGelesen, gebuehren_.get(), [this] {
        // The call log, the session bus and the statistics file may each fail in one pass.
        const StatusZeile::Sammlung sammlung = statusZeile_->MeldungenSammeln();
        gebuehren_->GebuehrenAuswerten();
    });
    AutomatischesSchliessen& schliessen = gebuehren_->AutoSchliessen();
    takt_->Anmelden(Taktschritt::Schliessen, [&schliessen] { schliessen.Sekunde(); });
    // The automatic end goes through close() and so through closeEvent, where ProgrammEnde decides
    // about it like any other closing.
    connect(&schliessen, &AutomatischesSchliessen::schliessen, this, &QWidget::close);
    // Comes last, because the service is attached to the bus object that belongs to gebuehren_.
    AnlagenDienstAufbauen();
}

// Requests from the command line and other programs, as jobs on this window's line.
void THauptFenster::AnlagenDienstAufbauen()
{
    // An empty result means the line is ready; otherwise it holds the finished outcome of the job
    // with its error text. The job can thus end at once without sending anything.
    const auto leitungBereit = [this]() -> std::optional<Auftragsende> {
        if (anschlussWahl_->Sicherstellen())
            return std::nullopt;
        const QString anschluss = leitung_->PortName();
        const QString pfad = Einstellungen(iniDateiname_).Geraetepfad(anschluss);
        // A port name without a device path is reported as an invalid port; only with a path is
        // the reason for a failed opening worth asking for.
        if (pfad.isEmpty())
            return Auftragsende{Ausgang::Schnittstelle, Meldung(MeldungPortadresseUngueltig, anschluss)};
        const OeffnungsMeldung m = OeffnungsMeldungFuer(leitung_->OeffnenFehler(), anschluss, pfad,
                                                        leitung_->SperrenderProzess());
        return Auftragsende{Ausgang::Schnittstelle, Meldung(m.nummer, m.text)};
    };
    // Here the index of a speed dial is passed on unchanged, while the service below takes numbers
    // that start at 300: 305 asks for Bezeichnung(5).
    auftraege_ = std::make_unique<Anlagenauftraege>(Anlagenauftraege::Teile{
        *fuehrung_, *uebertragung_, abbild_, *anzeige_, *lesen_, kurzwahlen_->Sequenz(),
        [this](int n) { return kurzwahlen_->GespeicherteRufnummer(n); }, leitungBereit});
    const auto status = [this] {
        AnlagenStatus s;
        s.anschluss = anschluss_;
        s.geraet = Einstellungen(iniDateiname_).Geraetepfad(anschluss_);
        // The text stays empty until a firmware is known.
        if (abbild_.AnlagenFirmware() > 0)
            s.firmware = FirmwareStufenText(abbild_.AnlagenFirmware());
        s.nebenstellen = abbild_.AnzahlAnschluesse();
        s.diagnose = aufzeichnung_->Aktiv();
        // Any use of the line counts as a running job, also one started by a button or by the
        // cyclic read.
        s.auftragLaeuft = !fuehrung_->Frei();
        s.passwort = passwort_.IstGesetzt();
        s.letztesLesen = auftraege_->LetztesLesen();
        return s;
    };
    // A child of the bus object, which goes with it.
    auto* dienst = new AnlagenDienst(gebuehren_->Veroeffentlichung(), AnlagenDienst::Teile{
        *auftraege_, status,
        [this] { return UebersichtErmitteln(abbild_, Einstellungen(iniDateiname_)); },
        [this] { return GebuehrenBerechnen(abbild_, Einstellungen(iniDateiname_)); },
        [this](int nummer) { return kurzwahlen_->Bezeichnung(nummer - 300); },
        [this](const QString& pfad) { return KonfigurationsDateiSpeichern(pfad, abbild_); },
        [this](const KonfigurationsAbbild::Bytes& bytes) { konfigurieren_->Dateien().Uebernehmen(bytes); },
        [this] { return abbild_.GeleseneAnlage(); },
        [this] { return passwort_.IstGesetzt(); },
        [this](const QString& eingabe) { return passwort_.Passt(eingabe); }});
    // The service is the context object, so the forwarding ends when it is deleted along with the
    // bus object.
    connect(aufzeichnung_.get(), &Aufzeichnung::anrufBegonnen, dienst,
            [dienst](int, const Anrufereignis& anruf) { dienst->AnrufBeginnMelden(anruf); });
    connect(aufzeichnung_.get(), &Aufzeichnung::anrufBeendet, dienst,
            [dienst](int, const Anrufereignis& anruf) { dienst->AnrufEndeMelden(anruf); });
}

void THauptFenster::closeEvent(QCloseEvent* ereignis)
{
    // The base class is not called. A close event is accepted by default, so OnClose must refuse
    // it if the window is to stay.
    programmEnde_->OnClose(*ereignis);
}

void THauptFenster::TaskleisteAufbauen()
{
    const auto schreibFehler = [this](const QString& meldung) { SchreibFehlerZeigen(*this, meldung); };
    anschlussWahl_ = std::make_unique<AnschlussWahl>(*leitung_, *anzeige_, iniDateiname_);
    // The same check is installed in three places: at the start of a read, in the read sequence
    // and, below, for jobs on the line. The last one discards the result, so it only tries to
    // open.
    lesen_->LeitungPruefenSetzen([this] { return anschlussWahl_->Sicherstellen(); });
    // Every job finds the port open if it can be: the D-Bus jobs too, which no button checks.
    fuehrung_->OeffnenSetzen([this] { anschlussWahl_->Sicherstellen(); });

    taskleiste_ = std::make_unique<Taskleiste>(*this, *seiten_, *seitenWechsel_);
    // A page change starts the animation only if the page really changes; this connection also
    // covers the choice of a page that is already selected.
    connect(taskleiste_.get(), &Taskleiste::infoGewaehlt, animation_, &InfoAnimation::Starten);
    connect(taskleiste_.get(), &Taskleiste::kurzwahlenGewaehlt, kurzwahlen_.get(), &KurzwahlAnbindung::Lesen);

    // Needs the tray, the answer watch and the line, and must exist before a close event can
    // arrive, as closeEvent uses it unchecked.
    programmEnde_ = std::make_unique<ProgrammEnde>(*this, *fuehrung_, *antwort_, *taskleiste_, *anzeige_);
    connect(taskleiste_.get(), &Taskleiste::schliessenGewaehlt, programmEnde_.get(),
            &ProgrammEnde::PopupItemSchliessenClick);
    connect(form_->BeendenButton, &QPushButton::clicked, programmEnde_.get(), &ProgrammEnde::BeendenButtonClick);

    // The callback tells whether the first complete read has arrived; it is asked when needed,
    // because the flag is still false now.
    fensterPlatz_ = std::make_unique<FensterPlatz>(*this, iniDateiname_, [this] { return messageHookAktiv_; });
    connect(programmEnde_.get(), &ProgrammEnde::programmEndet, fensterPlatz_.get(), &FensterPlatz::Festhalten);
    connect(fensterPlatz_.get(), &FensterPlatz::schreibFehler, this, schreibFehler);

    // Receives the device source itself and not a list, so devices can be searched again later.
    // The cycle and the port selection must already exist.
    programmParameter_ = std::make_unique<ProgrammParameter>(ProgrammParameter::Teile{
        seiten_->ProgrammParameter(), *form_->MainPageControl, *this, *zyklus_, *antwort_, *anschlussWahl_,
        *fuehrung_, *anzeige_, iniDateiname_, geraete_});
    connect(programmParameter_.get(), &ProgrammParameter::schreibFehler, this, schreibFehler);

    hilfe_ = std::make_unique<Hilfe>(*this, *form_->MainPageControl, seiten_->ParametrierungPageControl());
    connect(form_->HilfeButton, &QPushButton::clicked, hilfe_.get(), &Hilfe::HilfeButtonClick);
    connect(hilfe_.get(), &Hilfe::nichtGeoeffnet, this,
            [this](const QString& pfad) { statusZeile_->StatusMeldung(MeldungHilfeOhneBrowser, ArtFehler, pfad); });
    // The dialog is put together at each click, so the margin setting and the current date are
    // those of that moment.
    connect(seiten_->Verbindungen().AuswertungButton, &QPushButton::clicked, this, [this] {
        DialogOeffnen(std::make_unique<AuswertungsDialog>(
                          AuswertungsDialog::Teile{ProgrammPfade::DatenDatei(QStringLiteral(".log")), iniDateiname_,
                                                   ProgrammVersion,
                                                   seiten_->ProgrammParameter().CheckBoxDruckenMitRand->isChecked(),
                                                   QDate::currentDate()},
                          this),
                      this, {});
    });
}

// Ends with a pass over all line edits below the window, however deeply nested, to set up those
// with an input mask. A field created after this step would not be covered.
void THauptFenster::ZeitdiensteAufbauen()
{
    const auto erstesLesenFertig = [this] { return messageHookAktiv_; };
    zeitdienste_ = std::make_unique<Zeitdienste>(
        Zeitsteuerung::Teile{seiten_->Zeitsteuerung(), seiten_->Unterseite(Parametrierseite::Zeitsteuerung),
                             *fuehrung_, konfigurieren_->Dateien(), konfigurieren_->Sequenz(), *anzeige_,
                             iniDateiname_, erstesLesenFertig, this},
        Wecker::Teile{seiten_->Seite(Hauptseite::Wecker), *fuehrung_, *uebertragung_, *anzeige_, iniDateiname_,
                      erstesLesenFertig});
    connect(zeitdienste_.get(), &Zeitdienste::einstellungsFehler, this,
            [this](const QString& text) { SchreibFehlerZeigen(*this, text); });
    // The tick is already running at this point; the services add their own steps to it.
    zeitdienste_->Anmelden(*takt_);
    // The masked fields are the times of both pages.
    for (QLineEdit* feld : findChildren<QLineEdit*>())
        if (!feld->inputMask().isEmpty())
            MaskenfeldPruefen(*feld);
}

// Built with the window, so that diagnostic mode works also when the port is chosen only
// later; the start option and the matrix geometry are read when they are used.
void THauptFenster::DiagnoseAufbauen()
{
    const Einstellungen einstellungen(iniDateiname_);
    // A finished call is priced by the charge pass that its charge read brings.
    abrechnung_ = std::make_unique<Gebuehrenabrechnung>(GebuehrenEinstellungenLesen(einstellungen), werte_.Einheiten);
    // Takes the number directory from kurzwahlen_ and shares abrechnung_ with the charge pages, so
    // both work with one account.
    aufzeichnung_ = std::make_unique<Aufzeichnung>(Aufzeichnung::Teile{
        *fuehrung_, *uebertragung_, *lesen_, werte_, einstellungen, kurzwahlen_->Verzeichnis(), *abrechnung_});
    wiederkehr_ = std::make_unique<Wiederkehr>(
        Wiederkehr::Teile{*aufzeichnung_, *fuehrung_, *lesen_, [this] { return anschlussWahl_->Versuchen(); }});
    // One text for both places: the event is shown in the status line and noted with the line
    // itself. Only the loss appears as an error, the return as a normal message.
    const auto vermerken = [this](int nummer) {
        const QString port = fuehrung_->Anschluss().PortName();
        statusZeile_->StatusMeldung(nummer, nummer == MeldungAnlageVerloren ? ArtFehler : ArtNormal, port);
        fuehrung_->Anschluss().Vermerken(Meldung(nummer, port));
    };
    connect(wiederkehr_.get(), &Wiederkehr::verloren, this, [vermerken] { vermerken(MeldungAnlageVerloren); });
    connect(wiederkehr_.get(), &Wiederkehr::zurueck, this, [vermerken] { vermerken(MeldungAnlageZurueck); });
    // The settings are passed as callbacks because they change after construction: the start
    // options are filled in OnCreate. Hidden and minimised are tested separately, since Qt still
    // counts a minimised window as visible.
    diagnose_ = std::make_unique<DiagnoseAnbindung>(
        DiagnoseAnbindung::Teile{*seiten_, *form_->MainPageControl, geometrie_, *aufzeichnung_, *lesen_,
                                 *form_->LesenButton, *form_->ZyklischNeuLesen,
                                 [this] { return !isVisible() || isMinimized(); },
                                 [this] { return seiten_->ProgrammParameter().ComboAktionDiagnose->currentIndex(); },
                                 [this] { return startOptionen_.DiagnoseNachLesen; }});
    connect(seitenWechsel_, &SeitenWechsel::wechselt, diagnose_.get(), &DiagnoseAnbindung::SeiteVerlassen);
    connect(seitenWechsel_, &SeitenWechsel::gewechselt, diagnose_.get(), &DiagnoseAnbindung::SeiteGewaehlt);
    connect(diagnose_.get(), &DiagnoseAnbindung::fensterZeigen, this, &THauptFenster::FensterHervorholen);
    // Bringing the window up does not change the tab, so no page signal arrives; the current page
    // is passed on explicitly.
    connect(taskleiste_.get(), &Taskleiste::hervorgeholt, diagnose_.get(),
            [this] { diagnose_->SeiteAbgleichen(form_->MainPageControl->currentIndex()); });
    connect(diagnose_.get(), &DiagnoseAnbindung::alarm, taskleiste_.get(), &Taskleiste::Alarm);
    connect(aufzeichnung_.get(), &Aufzeichnung::protokollFehler, this,
            [this](const QString& pfad, bool voll) {
                statusZeile_->StatusMeldung(voll ? MeldungDatentraegerVoll : MeldungDateiOeffnenFehler, ArtFehler, pfad);
            });
    // Without a notification service the alert still reaches whoever looks at the window.
    connect(&aufzeichnung_->Meldung(), &Desktopmeldung::nichtZugestellt, this,
            [this](const QString&, const QString& text) {
                statusZeile_->AlarmMeldung(MeldungAuffaelligerAnruf, ArtFehler, text);
            });
    // The alert counts as seen by a click on the marked row as well as by showing the window, see
    // showEvent.
    connect(diagnose_.get(), &DiagnoseAnbindung::markierteZeileAngeklickt, statusZeile_, &StatusZeile::AlarmGesehen);
}

// Uses diagnose_ unchecked, so the window must not be shown before the constructor has finished.
// The event also comes when the window system restores a minimised window.
void THauptFenster::showEvent(QShowEvent* ereignis)
{
    QMainWindow::showEvent(ereignis);
    // The user has seen the window: the next activity alerts again.
    diagnose_->AlarmBeendet();
    statusZeile_->AlarmGesehen();
}
