#include "HauptFenster.h"

#include "Befehlszeile.h"
#include "Einstellungen.h"
#include "InfoAnimation.h"
#include "KonfigurierAnbindung.h"
#include "LeseAnbindung.h"
#include "ProgrammPfade.h"
#include "Schriftart.h"
#include "SeitenWechsel.h"
#include "SekundenTakt.h"
#include "StatusZeile.h"
#include "SteuerelementeFreigeben.h"
#include "Zeitfeld.h"
#include "ui_HauptFenster.h"
#include "ui_TabParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/Leitung.h"
#include "link/LeseSequenz.h"
#include "link/ProtokollZustand.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"
#include "link/SerielleSchnittstelle.h"

#include "views/MatrixGrundbild.h"
#include "views/PasswortSeite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString Titel = QStringLiteral("WinQuarn - Konfiguration der Quarn 2610/2620");
const QString Version = QStringLiteral("4.24");
const QString VersionsDatum = QStringLiteral("8. April 1998");
// Where the window stands until the settings file says otherwise.
constexpr QPoint EntwurfsPosition(321, 380);
constexpr int StatusZeileOben = 299;
constexpr int StatusZeileHoehe = 20;
constexpr int ErsteKurzwahl = 301;
constexpr int AnzahlKurzwahlen = 60;
constexpr int KurzwahlBezeichnungSpalte = 1;

QRect Rechteck(const QWidget* w)
{
    return w ? w->geometry() : QRect();
}

void ErstenEintragWaehlen(QComboBox* box)
{
    if (box && box->count() > 0)
        box->setCurrentIndex(0);
}

int AktionDiagnoseEintrag(const QString& wert)
{
    const QString anfang = wert.left(30);
    if (anfang == QStringLiteral("Akustisch"))
        return 0;
    if (anfang == QStringLiteral("FensterZeigen"))
        return 1;
    return 2;
}

} // namespace

THauptFenster::THauptFenster(QWidget* parent)
    : THauptFenster(std::make_unique<SerielleSchnittstelle>(), parent)
{
}

THauptFenster::THauptFenster(std::unique_ptr<Leitung> leitung, QWidget* parent)
    : QMainWindow(parent), form_(std::make_unique<Ui::HauptFenster>()),
      leitung_(std::move(leitung))
{
    leitung_->setParent(nullptr);
    FormAufbauen();
    LesenAufbauen();
    konfigurieren_ = std::make_unique<KonfigurierAnbindung>(*this);
}

THauptFenster::~THauptFenster()
{
    leitung_->schliessen();
}

void THauptFenster::FormAufbauen()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Titel);
    auto* flaeche = new QWidget(this);
    form_->setupUi(flaeche);
    setCentralWidget(flaeche);
    setFixedSize(flaeche->size());
    move(EntwurfsPosition);

    seiten_ = std::make_unique<HauptSeiten>(*form_->MainPageControl);
    statusZeile_ = new StatusZeile(flaeche);
    statusZeile_->setGeometry(0, StatusZeileOben, flaeche->width(), StatusZeileHoehe);
    KonfigurationsansichtAufbauen();
}

void THauptFenster::KonfigurationsansichtAufbauen()
{
    HauptSeiten& s = *seiten_;
    konfigurationsAnsicht_ = std::make_unique<TKonfigurationsAnsicht>(
        TKonfigurationsAnsicht::Seiten{
            &s.Seite(Hauptseite::Konfiguration), &s.Seite(Hauptseite::Zuordnung),
            &s.Seite(Hauptseite::Berechtigungen), &s.Seite(Hauptseite::Anklopfen),
            &s.Unterseite(Parametrierseite::GrundParameter),
            &s.Unterseite(Parametrierseite::AnschlussParameter), this},
        abbild_, werte_, geometrie_,
        [this] { return !lesen_ || lesen_->Zustand() == pzRuhe; });
    // Leaving an editor's sub-page stores its pending edits; showing one loads it.
    QTabWidget& unterseiten = s.ParametrierungPageControl();
    connect(&unterseiten, &QTabWidget::currentChanged, this, [this, &unterseiten](int seite) {
        konfigurationsAnsicht_->ParametrierungPageChange(unterseiten.widget(seite));
    });
    connect(form_->MainPageControl, &QTabWidget::currentChanged, this, [this, &unterseiten](int seite) {
        if (seite == int(Hauptseite::Parametrierung))
            konfigurationsAnsicht_->AnlagenParameterGezeigt(unterseiten.currentWidget());
    });
}

template <typename T> T* THauptFenster::Element(const char* name) const
{
    return findChild<T*>(QLatin1String(name));
}

Einstellungen THauptFenster::IniDatei() const
{
    return Einstellungen(zustand_.IniDateiname);
}

void THauptFenster::OnCreate(const QStringList& argumente)
{
    hilfedatei_ = ProgrammPfade::HilfeDatei();
    listen_ = SteuerlistenFuellen(*this);
    MatrizenZeichnen();
    form_->MainPageControl->setCurrentIndex(int(Hauptseite::Konfiguration));
    NamenstabellenFuellen();
    PasswortSeiteEinstellen();
    StatusMeldung(MeldungKeine, ArtNormal);

    const Befehlszeile befehle = Befehlszeile::Auswerten(argumente);
    zustand_.AutoEnde = befehle.AutoEnde;
    zustand_.ZyklischStart = befehle.ZyklischStart && !befehle.AutoEnde;
    zustand_.DiagnoseNachLesen = befehle.DiagnoseNachLesen;
    zustand_.IconStart = befehle.Icon;
    zustand_.VerkehrProtokollieren = befehle.Debug;

    StartseitenWaehlen();
    statusZeile_->AktualisiereUhrzeit();
    VersionsZeileFuellen();

    zustand_.IniDateiname = Einstellungen::IniDateinameBestimmen();
    const Einstellungen einstellungen = IniDatei();
    if (!AnschlussPruefen(einstellungen))
        return;
    FensterwerteLesen(einstellungen);
    if (!SchnittstelleOeffnen(einstellungen))
        return;
    AnlagenwerteLesen(einstellungen);
    ZeitsteuerungLesen(einstellungen);
    KurzwahlenLesen(einstellungen);
    WeckerLesen(einstellungen);
    SchriftartLesen(einstellungen);
    SchriftartAnwenden();

    seiten_->Parametrierung().GebuehrenUebertragen->setChecked(false);
    zustand_.ZyklusZaehler = zustand_.ZyklusDauer;
    form_->ZyklischNeuLesen->setChecked(zustand_.ZyklischStart);

    if (!zustand_.IconStart)
        show();
    GrundkonfigurationAnfordern();
}

void THauptFenster::MatrizenZeichnen()
{
    std::array<QRect, 10> spalten;
    for (int s = 0; s < 10; ++s)
        spalten[s] = Rechteck(findChild<QWidget*>(QStringLiteral("Text%1").arg(s)));
    std::array<QRect, 8> zeilen;
    for (int z = 0; z < 8; ++z)
        zeilen[z] = Rechteck(findChild<QWidget*>(QStringLiteral("Text%1a").arg(21 + z)));
    static constexpr std::array<const char*, 9> diagnoseKoepfe{
        "TextAmt1", "TextAmt2", "TextInt1", "TextInt2", "TextInt3",
        "TextTon",  "TextWTon", "TextTFE",  "TextRuf"};
    std::array<QRect, 9> diagnose;
    for (std::size_t s = 0; s < diagnoseKoepfe.size(); ++s)
        diagnose[s] = Rechteck(Element<QWidget>(diagnoseKoepfe[s]));
    auto* diagnoseMatrix = Element<QLabel>("DiagnoseMatrix");
    geometrie_ = MatrixGeometrieBerechnen(spalten, zeilen, diagnose, Rechteck(diagnoseMatrix));

    const QPixmap leer = QPixmap::fromImage(VorlageCheckbox());
    for (int k = 1; k <= 8; ++k)
        for (QLabel* bild : {listen_.ImpulsMatrix[k], listen_.Amtsholung[k]})
            if (bild)
                bild->setPixmap(leer);

    const auto grundbild = [this](const char* name, int spaltenZahl, bool ohneDiagonale) {
        if (auto* bild = Element<QLabel>(name))
            bild->setPixmap(QPixmap::fromImage(
                MatrixGrundbild(bild->size(), geometrie_, spaltenZahl, ohneDiagonale)));
    };
    grundbild("MSNMatrixZuordnung", 10, false);
    grundbild("MSNMatrixAnklopfen", 10, false);
    grundbild("abMatrixAnklopfen", 8, true);

    if (diagnoseMatrix)
        diagnoseMatrix->setPixmap(
            QPixmap::fromImage(DiagnoseGitter(diagnoseMatrix->size(), geometrie_)));
}

void THauptFenster::NamenstabellenFuellen()
{
    for (std::size_t i = 0; i < berechtigungsNamen_.size(); ++i)
        berechtigungsNamen_[i] = Meldung(MeldungBerechtigungVollamt + int(i));
    for (std::size_t i = 0; i < dienstNamen_.size(); ++i)
        dienstNamen_[i] = Meldung(MeldungDienstTelefon + int(i));
}

// With a password set, a new one is accepted only after the old one has been given.
void THauptFenster::PasswortSeiteEinstellen()
{
    konfigurieren_->PasswortSeite().Einstellen();
}

void THauptFenster::StartseitenWaehlen()
{
    form_->MainPageControl->setCurrentIndex(
        int(zustand_.AutoEnde ? Hauptseite::Gebuehren : Hauptseite::Konfiguration));
    seiten_->ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::GrundParameter));
    for (const char* name : {"MSNAuswahl", "abAuswahl", "BerechtigungsAuswahl", "DienstAuswahl",
                             "ComboBoxRufUmleitung"})
        ErstenEintragWaehlen(Element<QComboBox>(name));
    werte_.GewaehlteMSN = 0;
    werte_.GewaehlterAnschluss = 0;
}

void THauptFenster::VersionsZeileFuellen()
{
    auto* zeile = Element<QLabel>("VersionsString");
    if (!zeile)
        return;
    QString text = zeile->text();
    for (const QString& wert : {Version, VersionsDatum})
        if (const int stelle = text.indexOf(QStringLiteral("%s")); stelle >= 0)
            text.replace(stelle, 2, wert);
    zeile->setText(text);
}

bool THauptFenster::AnschlussPruefen(const Einstellungen& einstellungen)
{
    zustand_.Anschluss = einstellungen.Anschluss().trimmed();
    static const QStringList gueltig{QStringLiteral("COM1"), QStringLiteral("COM2"),
                                     QStringLiteral("COM3"), QStringLiteral("COM4")};
    const int nummer = gueltig.indexOf(zustand_.Anschluss);
    auto* auswahl = Element<QComboBox>("COMSchnittstelle");
    if (auswahl)
        auswahl->setCurrentIndex(std::max(nummer, 0));
    if (nummer < 0) {
        StatusMeldung(MeldungPortadresseUngueltig, ArtFehler, zustand_.Anschluss);
        return false;
    }
    return true;
}

void THauptFenster::FensterwerteLesen(const Einstellungen& einstellungen)
{
    move(einstellungen.FensterPosition(pos()));

    zustand_.StartWartezeit = einstellungen.StartWartezeit();
    if (auto* feld = Element<QLineEdit>("WarteZeitStoerung"))
        feld->setText(QString::number(zustand_.StartWartezeit));
    zustand_.TimeOut = einstellungen.TimeOut();

    if (auto* aktion = Element<QComboBox>("ComboAktionDiagnose"))
        aktion->setCurrentIndex(AktionDiagnoseEintrag(einstellungen.AktionDiagnose()));
    if (auto* rand = Element<QCheckBox>("CheckBoxDruckenMitRand"))
        rand->setChecked(einstellungen.DruckenMitRand());
}

bool THauptFenster::SchnittstelleOeffnen(const Einstellungen& einstellungen)
{
    StatusMeldung(MeldungSchnittstelleOeffnen, ArtFortschritt, zustand_.Anschluss);
    leitung_->setProtokollDatei(zustand_.VerkehrProtokollieren ? ProgrammPfade::DebugProtokoll()
                                                               : QString());
    if (!leitung_->oeffnen(zustand_.Anschluss, einstellungen.Geraetepfad(zustand_.Anschluss))) {
        StatusMeldung(MeldungSchnittstelleOeffnenFehler, ArtFehler, zustand_.Anschluss);
        return false;
    }
    return true;
}

void THauptFenster::AnlagenwerteLesen(const Einstellungen& einstellungen)
{
    for (int k = 1; k <= 8; ++k) {
        const QString name = einstellungen.Bezeichnung(20 + k);
        for (QLabel* feld : {listen_.BezeichnungZuordnung[k], listen_.BezeichnungBerechtigungen[k],
                             listen_.BezeichnungGebuehren[k], listen_.BezeichnungAnklopfen[k],
                             listen_.BezeichnungWecker[k]})
            if (feld)
                feld->setText(name);
        zustand_.AlteEinheiten[k] = einstellungen.AlteEinheiten(20 + k);
        zustand_.AlteKosten[k] = einstellungen.AlteKosten(20 + k);
    }
    zustand_.Einheitenpreis = einstellungen.Kosten();

    zustand_.ZyklusDauer = einstellungen.Wartezeit() * 60;
    ZyklusTextSetzen();
    if (auto* feld = Element<QLineEdit>("WartezeitEingabe"))
        feld->setText(QString::number(zustand_.ZyklusDauer / 60));
}

void THauptFenster::ZyklusTextSetzen()
{
    form_->LabelZyklischNeuLesen->setText(
        zustand_.ZyklusDauer <= 60 ? Meldung(MeldungJedeMinute)
                                   : Meldung(MeldungAlleNMinuten, zustand_.ZyklusDauer / 60));
}

void THauptFenster::ZeitsteuerungLesen(const Einstellungen& einstellungen)
{
    for (int n = 1; n <= 6; ++n) {
        const Zeitpunkt zeile = einstellungen.ZeitpunktLesen(n);
        ZeitfeldSetzen(*listen_.EditUhrzeit[n], zeile.Zeit);
        listen_.EditDateiname[n]->setText(zeile.Datei);
        listen_.MoFr[n]->setChecked(zeile.MoFr);
        listen_.SaSo[n]->setChecked(zeile.SaSo);
    }
}

void THauptFenster::KurzwahlenLesen(const Einstellungen& einstellungen)
{
    auto* liste = Element<QTreeWidget>("KurzwahlListe");
    for (int i = 0; i < AnzahlKurzwahlen; ++i) {
        const int nummer = ErsteKurzwahl + i;
        if (liste && liste->topLevelItem(i))
            liste->topLevelItem(i)->setText(KurzwahlBezeichnungSpalte,
                                            einstellungen.KurzwahlName(nummer));
        zustand_.KurzwahlRufnummern[i + 1] = einstellungen.KurzwahlRufnummer(nummer);
    }
}

void THauptFenster::WeckerLesen(const Einstellungen& einstellungen)
{
    for (int k = 1; k <= 8; ++k) {
        const Weckauftrag auftrag = einstellungen.Wecken(20 + k);
        if (listen_.WeckerCheckBox[k])
            listen_.WeckerCheckBox[k]->setChecked(auftrag.Wecken);
        if (listen_.WeckzeitEdit[k])
            ZeitfeldSetzen(*listen_.WeckzeitEdit[k], auftrag.Zeit);
    }
}

void THauptFenster::SchriftartLesen(const Einstellungen& einstellungen)
{
    if (auto* auswahl = Element<QComboBox>("FontComboBox"))
        auswahl->setCurrentIndex(auswahl->findText(einstellungen.Schriftart(),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void THauptFenster::SchriftartAnwenden()
{
    auto* auswahl = Element<QComboBox>("FontComboBox");
    SchriftAnwenden(*this, auswahl ? auswahl->currentText() : QString(), auswahl);
}

void THauptFenster::StatusMeldung(int nummer, int art, const QString& text)
{
    statusZeile_->StatusMeldung(nummer, art, text);
}

void THauptFenster::FensterHervorholen()
{
    showNormal();
    raise();
    activateWindow();
}

void THauptFenster::LesenAufbauen()
{
    uebertragung_ = std::make_unique<Uebertragung>(*leitung_, [this] { return abbild_.FirmwareNummer(); });
    connect(uebertragung_.get(), &Uebertragung::meldung, this, &THauptFenster::StatusMeldung);
    connect(uebertragung_.get(), &Uebertragung::byteGesendet, this, [this] {
        QProgressBar& balken = *statusZeile_->Fortschrittsbalken();
        balken.setValue(balken.value() + 1);
    });
    leseAnbindung_ = std::make_unique<LeseAnbindung>(*this);
    lesen_ = std::make_unique<LeseSequenz>(*leitung_, *uebertragung_, abbild_, *leseAnbindung_);
    connect(form_->LesenButton, &QPushButton::clicked, this, &THauptFenster::LesenButtonClick);

    seitenWechsel_ = new SeitenWechsel(*form_->MainPageControl, this);
    connect(seitenWechsel_, &SeitenWechsel::wechselt, this, &THauptFenster::OnMainPageChanging);
    connect(seitenWechsel_, &SeitenWechsel::gewechselt, this, &THauptFenster::OnMainPageChange);
    animation_ = new InfoAnimation(*findChild<QLabel*>(QStringLiteral("AnimationControl")), this);

    takt_ = new SekundenTakt(*this);
    takt_->Starten();
}

void THauptFenster::SteuerelementeFreigeben(bool an)
{
    ::SteuerelementeFreigeben(*this, an, {abbild_.FirmwareNummer(), abbild_.AnzahlAnschluesse()});
}

void THauptFenster::LesenButtonClick()
{
    GrundkonfigurationAnfordern();
}

void THauptFenster::GrundkonfigurationAnfordern()
{
    // Covers the button, the cyclic re-read and the retry after a missed answer: a read
    // request in the middle of a transfer would land between its groups.
    if (KonfigurierenLaeuft())
        return;
    lesen_->GrundkonfigurationAnfordern();
}

bool THauptFenster::KonfigurierenLaeuft() const
{
    return konfigurieren_ && konfigurieren_->Sequenz().Laeuft();
}

void THauptFenster::GrundkonfigurationAnzeigen()
{
    konfigurationsAnsicht_->GrundkonfigurationAnzeigen();
}

void THauptFenster::EndgeraetekonfigurationAnzeigen()
{
    konfigurationsAnsicht_->EndgeraetekonfigurationAnzeigen();
}

void THauptFenster::OnMainPageChanging(int alteSeite)
{
    StatusMeldung(MeldungKeine, ArtNormal);
    if (alteSeite == int(Hauptseite::Parametrierung))
        konfigurationsAnsicht_->ParametrierungPageChange(seiten_->ParametrierungPageControl().currentWidget());
}

void THauptFenster::OnMainPageChange(int neueSeite)
{
    if (neueSeite == int(Hauptseite::ProgrammInfo))
        animation_->Starten();
    else
        animation_->Anhalten();
    const int firmware = abbild_.FirmwareNummer();
    if (neueSeite == int(Hauptseite::Kurzwahlen) && firmware < 200)
        StatusMeldung(MeldungKurzwahlNichtVerfuegbar, ArtFehler);
    if (neueSeite == int(Hauptseite::Anklopfen) && firmware < 195)
        StatusMeldung(MeldungAnklopfenNichtVerfuegbar, ArtFehler);
}
