/*
 * Drives the real main window on an in-memory line and checks its life in the notification area,
 * from closing and reopening to the end of the program, together with the settings, window place
 * and help that go with it. Starten() writes the settings file, builds the window, replaces the
 * question whether a notification area exists, and then opens the window. Tests act through
 * clicks, signals or blocks fed into the line, and judge the result by the status message, the
 * settings file and the number of requests sent. Signals that Qt emits just for real user input
 * are emitted by hand. The placement rule for several screens is tested as a plain function,
 * without a window.
 */
#include "FensterFixture.h"
#include "desktop/Hilfe.h"
#include "GeraeteBloecke.h"
#include "Dateirechte.h"
#include "settings/Einstellungen.h"
#include "desktop/FensterPlatz.h"
#include "app/HauptFenster.h"
#include "app/InfoAnimation.h"
#include "aufzeichnung/Aufzeichnung.h"
#include "desktop/ProgrammEnde.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "schedule/ZyklischesLesen.h"
#include "ui_HauptFenster.h"
#include "ui_TabINIDatei.h"

#include "link/AntwortUeberwachung.h"
#include "resources/Meldungen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Catches the addresses the program hands to the desktop, so that no browser starts.
class AdressFaenger : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name, so Oeffnen has to stay a slot with exactly this spelling.
    // The help page is a local file, which is why the scheme is "file".
    AdressFaenger() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Oeffnen"); }
    // Without this the handler would stay registered, and the test that expects no browser to take
    // the page relies on the normal way.
    ~AdressFaenger() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> adressen;
public slots:
    void Oeffnen(const QUrl& adresse) { adressen.append(adresse); }
};

// The real window on an in-memory line, with or without a notification area.
class TaskleisteFenster : public FensterFixture
{
protected:
    // allgemein goes into the general settings, worte are the start words passed to Oeffnen().
    // weitere is appended after the COM3 line and may open a section of its own, as the tests with
    // [Fenster] do.
    void Starten(const QString& allgemein = {}, const QStringList& worte = {}, bool ablage = true,
                 const QString& weitere = {})
    {
        heim.schreibeIni(IniText(allgemein, QStringLiteral("COM3=/dev/zero\n") + weitere));
        Bauen();
        // Must come before Oeffnen(), because the way the window appears depends on the answer.
        // The lambda copies ablage, so it can still be asked after this method has returned.
        fenster->Tray().VerfuegbarkeitPruefen([ablage] { return ablage; });
        Oeffnen(worte);
    }

    Ui::TabINIDatei& Parameter() const { return fenster->Seiten().ProgrammParameter(); }
    QAction* Eintrag(const char* name) const
    {
        // The search is recursive, so entries of the sub-menu are found too. An unknown name gives
        // a null pointer.
        return fenster->Tray().Menue().findChild<QAction*>(QString::fromLatin1(name));
    }
    // The whole text at once, as if pasted: typing would pass through shorter values.
    static void Eingeben(QLineEdit* feld, const QString& text)
    {
        feld->setText(text);
        // setText() does not emit textEdited, which is reserved for input by the user.
        emit feld->textEdited(text);
    }
};

TEST_F(TaskleisteFenster, MenueHatAlleEintraegeInDerReihenfolgeMitFettemVorgabeeintrag)
{
    Starten();
    const QStringList erwartet{
        QStringLiteral("Konfiguration"),  QStringLiteral("Zuordnung"),        QStringLiteral("Berechtigungen"),
        QStringLiteral("Anklopfen"),      QStringLiteral("Gebühren"),         QStringLiteral("Gebührenaufteilung"),
        QStringLiteral("Kurzwahlen"),     QStringLiteral("Verbindungen"),     QStringLiteral("Diagnosemodus"),
        QStringLiteral("Anlagen-Parameter"), QStringLiteral("Wecker"),        QStringLiteral("Programm-Parameter"),
        QStringLiteral("Info"),           QStringLiteral("-"),                QStringLiteral("Schließen")};
    QStringList texte;
    QAction* untermenue = nullptr;
    // Separators are entered as "-" so that their place is checked as well. The entry that carries
    // the sub-menu is kept for the second comparison.
    for (QAction* a : fenster->Tray().Menue().actions()) {
        texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->menu())
            untermenue = a;
    }
    EXPECT_EQ(texte, erwartet);
    ASSERT_NE(untermenue, nullptr);
    QStringList unter;
    for (QAction* a : untermenue->menu()->actions())
        unter << a->text();
    EXPECT_EQ(unter, (QStringList{QStringLiteral("MSN-Parametrierung"), QStringLiteral("Anschluß-Parametrierung"),
                                  QStringLiteral("Zeitsteuerung")}));
    QAction* vorgabe = fenster->Tray().Menue().defaultAction();
    ASSERT_NE(vorgabe, nullptr);
    EXPECT_EQ(vorgabe->objectName(), QStringLiteral("PopupItemKonfiguration"));
    EXPECT_TRUE(vorgabe->font().bold());
    EXPECT_EQ(fenster->Tray().TaskleistenIcon().toolTip(), QStringLiteral("Quarn 2610/2620 - Konfiguration"));
    EXPECT_FALSE(fenster->Tray().TaskleistenIcon().icon().isNull());
}

// A menu entry, given by object name, and the page it has to lead to.
struct MenueFall
{
    const char* eintrag;
    Hauptseite seite;
    int unterseite; // -1: not on "Anlagen-Parameter"
};

class InfobereichMenueSeiten : public TaskleisteFenster, public ::testing::WithParamInterface<MenueFall>
{
};

TEST_P(InfobereichMenueSeiten, ZeigtFensterAufDerSeiteUndNimmtDenAlarmZurueck)
{
    const MenueFall fall = GetParam();
    Starten();
    Lesen();
    // With a notification area, closing just hides the window, so the menu has something to bring
    // back.
    fenster->close();
    ASSERT_FALSE(fenster->isVisible());
    // Raised while the window is away, so the change back to the normal icon further down must
    // come from choosing the entry.
    fenster->Tray().Alarm();
    EXPECT_EQ(fenster->Tray().IconName(), Taskleiste::KleinAlarm);

    Eintrag(fall.eintrag)->trigger();
    EXPECT_TRUE(fenster->isVisible());
    // The values of Hauptseite serve as tab indices, so the enumeration and the order of the tabs
    // have to change together. The same holds for Parametrierseite and the sub-pages.
    EXPECT_EQ(fenster->Form().MainPageControl->currentIndex(), int(fall.seite));
    if (fall.unterseite >= 0) {
        EXPECT_EQ(fenster->Seiten().ParametrierungPageControl().currentIndex(), fall.unterseite);
    }
    EXPECT_EQ(fenster->Tray().IconName(), Taskleiste::Klein);
    // The page handling ran as for a click on the tab: it plays the animation on "Info"
    // only and stops it elsewhere.
    EXPECT_EQ(fenster->Animation().Laeuft(), fall.seite == Hauptseite::ProgrammInfo);
}

// Covers main pages and two sub-pages. The names must match the object names in the menu letter by
// letter, including "Gebhrenaufteilung1", or Eintrag() finds no action to trigger.
INSTANTIATE_TEST_SUITE_P(
    Eintraege, InfobereichMenueSeiten,
    ::testing::Values(MenueFall{"PopupItemKonfiguration", Hauptseite::Konfiguration, -1},
                      MenueFall{"PopupItemZuordnung", Hauptseite::Zuordnung, -1},
                      MenueFall{"Gebhrenaufteilung1", Hauptseite::GebuehrenAufteilung, -1},
                      MenueFall{"PopupItemDiagnoseModus", Hauptseite::DiagnoseModus, -1},
                      MenueFall{"PopupItemAnschlussParametrierung", Hauptseite::Parametrierung,
                                int(Parametrierseite::AnschlussParameter)},
                      MenueFall{"PopupItemZeitsteuerung", Hauptseite::Parametrierung,
                                int(Parametrierseite::Zeitsteuerung)},
                      MenueFall{"PopupItemWecker", Hauptseite::Wecker, -1},
                      MenueFall{"ProgrammParameter", Hauptseite::INIDatei, -1},
                      MenueFall{"PopupItemInfo", Hauptseite::ProgrammInfo, -1}));

TEST_F(TaskleisteFenster, KurzwahlenMeldetSichUndLaeuftDurchDenSeitenwechsel)
{
    Starten();
    // The blocks are fed in singly instead of through Lesen(), so that the test can choose the
    // firmware itself.
    leitung->empfangen(Grundblock(1, 99)); // firmware below 2.00 has no speed dials
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
    QSignalSpy gewaehlt(&fenster->Tray(), &Taskleiste::kurzwahlenGewaehlt);
    Eintrag("PopupItemKurzwahlen")->trigger();
    EXPECT_EQ(gewaehlt.count(), 1);
    // The message shows that the page change ran its own check; the signal alone would not prove
    // that.
    EXPECT_EQ(Meldetext(), StatusText(MeldungKurzwahlNichtVerfuegbar, ArtFehler));
}

TEST_F(TaskleisteFenster, SchliessenVerstecktUndDasLesenGehtWeiter)
{
    // One minute is the shortest cycle, which keeps the number of ticks below small.
    Starten(QStringLiteral("Wartezeit=1"));
    Lesen();
    fenster->Form().ZyklischNeuLesen->setChecked(true);
    ASSERT_TRUE(fenster->isVisible());

    fenster->close();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(fenster->Ende().BeendenAngefordert());
    EXPECT_FALSE(fenster->Ende().WindowsBeendet());
    EXPECT_TRUE(leitung->IstOffen());

    // The right button opens the menu only while the window is away.
    emit fenster->Tray().TaskleistenIcon().activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(fenster->Tray().Menue().isVisible());
    // Closed by hand, because the last check expects the menu to be hidden after another right
    // click, and an open one would spoil it.
    fenster->Tray().Menue().hide();

    const int vorher = Anfragen();
    // Wartezeit=1 makes a cycle of 1 * 60 seconds, so sixty ticks given by hand bring at least one
    // new request without any real waiting.
    for (int i = 0; i < 60; ++i)
        fenster->Takt().OnSekunde();
    EXPECT_GT(Anfragen(), vorher);
    Lesen(); // blocks arriving in the tray are still handled
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());

    // A left click brings the window back; from then on the right button must not open the menu.
    emit fenster->Tray().TaskleistenIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(fenster->isVisible());
    emit fenster->Tray().TaskleistenIcon().activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(fenster->Tray().Menue().isVisible());
}

TEST_F(TaskleisteFenster, OhneInfobereichWirdMinimiertStattVersteckt)
{
    Starten({}, {}, false);
    fenster->close();
    // Qt counts a minimised window as visible, so the two checks together tell minimising from
    // hiding. With no icon to click, a hidden window could not be fetched back.
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->isMinimized());
    EXPECT_FALSE(fenster->Ende().BeendenAngefordert());
}

TEST_F(TaskleisteFenster, OhneInfobereichStartetIconMinimiertUndEinAbgebrochenerStartSichtbar)
{
    Starten({}, {QStringLiteral("ICON")}, false);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->isMinimized());
    // The old window goes first, so that the next start reads a fresh settings file and does not
    // share the line with it.
    fenster.reset();

    Starten({}, {QStringLiteral("ICON")}, true);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(fenster->Tray().TaskleistenIcon().isVisible());
    fenster.reset();

    // Built step by step instead of through Starten(), which would add a device for COM3. Here
    // COM7 has no device assigned, so the start breaks off with a message and the window must be
    // seen, even without a notification area.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM7\n"));
    Bauen();
    fenster->Tray().VerfuegbarkeitPruefen([] { return false; });
    Oeffnen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(Meldetext(), StatusText(MeldungPortadresseUngueltig, ArtFehler, QStringLiteral("COM7")));
    // Later reports quote the name, although no device stands behind it.
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM7"));
    EXPECT_FALSE(leitung->IstOffen());
}

TEST_F(TaskleisteFenster, BeendenEndetUndSchliesstDenAnschluss)
{
    Starten();
    Lesen();
    QSignalSpy angefordert(&fenster->Ende(), &ProgrammEnde::beendenAngefordert);
    QSignalSpy endet(&fenster->Ende(), &ProgrammEnde::programmEndet);
    // The device may still be told goodbye while the request is handled.
    bool offenBeimAbschied = false;
    // A direct connection: the lambda runs inside the signal, while the request is still being
    // handled. Asking after processEvents() would just find the line closed.
    QObject::connect(&fenster->Ende(), &ProgrammEnde::beendenAngefordert, [&] { offenBeimAbschied = leitung->IstOffen(); });

    QTest::mouseClick(fenster->Form().BeendenButton, Qt::LeftButton);
    // Looked at before any events are processed. The closed line, the hidden window and the
    // removed icon are checked after processEvents(), so the end may be completed from the event
    // loop.
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungProgrammEndet, ArtFortschritt));
    QCoreApplication::processEvents();
    EXPECT_EQ(angefordert.count(), 1);
    EXPECT_EQ(endet.count(), 1);
    EXPECT_TRUE(offenBeimAbschied);
    EXPECT_TRUE(fenster->Ende().BeendenAngefordert());
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(leitung->IstOffen());
    EXPECT_FALSE(fenster->Tray().TaskleistenIcon().isVisible());
}

TEST_F(TaskleisteFenster, SchliessenImMenueEndetWieBeendenOhneEtwasZuSenden)
{
    Starten();
    Lesen();
    fenster->close();
    // Taken after reading and closing, so any request counted later would come from the menu
    // entry.
    const int vorher = Anfragen();
    QSignalSpy angefordert(&fenster->Ende(), &ProgrammEnde::beendenAngefordert);
    Eintrag("PopupItemSchliessen")->trigger();
    EXPECT_TRUE(fenster->Ende().BeendenAngefordert());
    QCoreApplication::processEvents();
    // Out of diagnostic mode there is nobody to say goodbye to.
    EXPECT_EQ(angefordert.count(), 1);
    EXPECT_EQ(Anfragen(), vorher);
    EXPECT_FALSE(leitung->IstOffen());
}

// A click on the icon switches the recording to what the page shown asks for.
TEST_F(TaskleisteFenster, KlickAufDasSymbolRichtetDenDiagnosemodusNachDerSeite)
{
    Starten();
    Lesen();
    QCoreApplication::processEvents();
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::DiagnoseModus));
    // Recording is turned off although the page shown asks for it. The click on the icon has to
    // notice this and turn it on again.
    fenster->Aufnahme().Ausschalten();
    fenster->close();
    emit fenster->Tray().TaskleistenIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(fenster->Aufnahme().Aktiv());

    // Blocks the tab widget's signals, so the page changes without its usual handling and
    // recording stays on. That leaves the click on the icon as the one thing that can turn it off.
    const QSignalBlocker still(fenster->Form().MainPageControl);
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Gebuehren));
    fenster->close();
    emit fenster->Tray().TaskleistenIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(fenster->Aufnahme().Aktiv());
}

TEST_F(TaskleisteFenster, SitzungsendeImInfobereichLaesstAllesWeitereUnbeachtet)
{
    Starten();
    fenster->close(); // an ordinary close in the tray is no end of the session
    Lesen();
    EXPECT_FALSE(fenster->Ende().WindowsBeendet());
    EXPECT_TRUE(fenster->MessageHookAktiv());

    // Starts a reading, so the session ends while an answer is still awaited.
    fenster->Form().LesenButton->click();
    fenster->Ende().SitzungEndet();
    EXPECT_TRUE(fenster->Ende().WindowsBeendet());
    const int vorher = Anfragen();
    // The answer arrives after the end of the session and must not cause another request.
    leitung->empfangen(Grundblock(2, 0));
    EXPECT_EQ(Anfragen(), vorher);
}

TEST_F(TaskleisteFenster, PositionWirdErstNachDemLesenUndNachDemZiehenEinmalGeschrieben)
{
    Starten();
    const QPoint start = fenster->pos();
    // Nothing has been read yet, so this move must not be stored, however long the window rests
    // afterwards.
    fenster->move(start + QPoint(10, 10));
    // RuheMs is how long the window has to stand still before its place is written; 200 ms more
    // make sure that time is over. "<fehlt>" stands for a key that is not in the file.
    QTest::qWait(FensterPlatz::RuheMs + 200);
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("X-Position")), QStringLiteral("<fehlt>"));

    Lesen();
    // Five moves 20 ms apart imitate dragging. The pauses must stay shorter than RuheMs, or a
    // place in between would be written. The last step is 20 * 5 = 100 and 5 * 5 = 25 from the
    // start, the offset checked below.
    for (int schritt = 1; schritt <= 5; ++schritt) {
        fenster->move(start + QPoint(20 * schritt, 5 * schritt));
        QTest::qWait(20);
    }
    // Still moving: nothing written yet.
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("X-Position")), QStringLiteral("<fehlt>"));
    QTest::qWait(FensterPlatz::RuheMs + 200);
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("X-Position")), QString::number(fenster->x()));
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("Y-Position")), QString::number(fenster->y()));
    EXPECT_EQ(fenster->pos(), start + QPoint(100, 25));

    // A move that has not come to rest is written at the end.
    fenster->move(start + QPoint(3, 4));
    // Too short for the rest period, so the place can reach the file only because ending the
    // program writes it.
    QTest::qWait(20);
    fenster->Form().BeendenButton->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("X-Position")), QString::number(start.x() + 3));
}

TEST_F(TaskleisteFenster, PlatzAusserhalbJedesBildschirmsWirdAufDenBildschirmGeholt)
{
    Starten({}, {}, true,
            QStringLiteral("[Fenster]\nX-Position=9000\nY-Position=-7000\nBreite=20000\nHoehe=15000\n"));
    // Available geometry leaves out areas such as a task bar, and the frame includes the title
    // bar, which is the part the user must be able to grab.
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect rahmen = fenster->frameGeometry();
    // The whole title bar on the screen, the window no larger than it or its smallest size.
    EXPECT_TRUE(bildschirm.contains(rahmen.topLeft())) << rahmen.x() << "," << rahmen.y();
    // Either the right edge fits, or the window is wider than the screen and then has to begin at
    // its left edge.
    EXPECT_TRUE(rahmen.right() <= bildschirm.right() || rahmen.left() == bildschirm.left());
    EXPECT_LE(rahmen.height(), std::max(bildschirm.height(), fenster->minimumSizeHint().height()));
    // A loose limit for the width: it is enough to show that the stored 20000 was not taken over.
    EXPECT_LT(rahmen.width(), 2 * std::max(bildschirm.width(), fenster->minimumSizeHint().width()));
}

TEST_F(TaskleisteFenster, GroesseWirdMitDemPlatzGeschriebenUndGelesen)
{
    // narrower than the pages need: as wide as they need
    Starten({}, {}, true, QStringLiteral("[Fenster]\nX-Position=0\nY-Position=0\nBreite=100\nHoehe=520\n"));
    // The stored width of 100 is raised to the smallest the pages allow. The height of 520 stays
    // unless the pages need more.
    EXPECT_EQ(fenster->size(), QSize(fenster->minimumSizeHint().width(), std::max(520, fenster->minimumSizeHint().height())));
    Lesen();
    // Changed after Lesen(), since the place is not stored before the first reading; the size is
    // written after the same rest period.
    fenster->resize(fenster->width() + 10, fenster->height() + 20);
    QTest::qWait(FensterPlatz::RuheMs + 200);
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("Breite")), QString::number(fenster->width()));
    EXPECT_EQ(IniWert(QStringLiteral("Fenster"), QStringLiteral("Hoehe")), QString::number(fenster->height()));
}

TEST(SichtbarerPlatz, BleibtWoDieTitelleisteGreifbarIstUndKommtSonstAufDenNaechstenBildschirm)
{
    // Two screens side by side: the second starts at x = 1920, ends at 1920 + 1280 = 3200 and is
    // 56 pixels lower in height than the first.
    const QList<QRect> zwei{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QSize groesse(569, 348);
    struct Fall
    {
        QPoint gespeichert;
        QPoint erwartet;
    };
    // A place moves just as far as needed. From x = 5000 the window goes to 3200 - 569 = 2631, so
    // its right edge meets that of the second screen. From y = 5000 it goes to 1080 - 348 = 732,
    // at the bottom of the first.
    const Fall faelle[] = {
        {{321, 380}, {321, 380}},       // on the first screen
        {{2500, 300}, {2500, 300}},     // on the second
        {{-400, 100}, {0, 100}},        // partly off the left edge: the whole title bar back
        {{5000, 300}, {3200 - 569, 300}}, // right of everything: onto the second screen
        {{100, -500}, {100, 0}},        // above: title bar back on the screen
        {{100, 5000}, {100, 1080 - 348}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SichtbarerPlatz(QRect(f.gespeichert, groesse), zwei), QRect(f.erwartet, groesse))
            << f.gespeichert.x() << "," << f.gespeichert.y();
    // larger than every screen: as large as the nearest, but never below the smallest size
    EXPECT_EQ(SichtbarerPlatz(QRect(2000, 10, 3000, 2000), zwei), QRect(1920, 0, 1280, 1024));
    // The smallest width of 1400 beats the screen's 1280, while the height is cut to the screen's
    // 1024 because that is still above 700.
    EXPECT_EQ(SichtbarerPlatz(QRect(2000, 10, 3000, 2000), zwei, QSize(1400, 700)), QRect(1920, 0, 1400, 1024));
}

// Text typed into one of the two waiting time fields, and what the settings file must hold
// afterwards.
struct PausenFall
{
    const char* feld; // objectName of the text field
    const char* text;
    const char* schluessel;
    const char* geschrieben; // nullptr: message 56, nothing written
};

class PausenEingabe : public TaskleisteFenster, public ::testing::WithParamInterface<PausenFall>
{
};

TEST_P(PausenEingabe, SchreibtGueltigeWerteUndMeldetUngueltigeMit56)
{
    const PausenFall fall = GetParam();
    // The two settings start with different values, so a rejected input shows which key kept its
    // old one: 3 for Wartezeit, 2 for StartWartezeit.
    Starten(QStringLiteral("Wartezeit=3\nStartWartezeit=2"));
    Lesen();
    auto* feld = fenster->findChild<QLineEdit*>(QString::fromLatin1(fall.feld));
    ASSERT_NE(feld, nullptr);
    // Label and cycle length are remembered before the input, so that a rejected value can be
    // shown to leave both alone.
    const QString beschriftung = fenster->Form().LabelZyklischNeuLesen->text();
    const int dauer = fenster->Zyklus().ZyklusDauer();

    Eingeben(feld, QString::fromUtf8(fall.text));
    const QString gespeichert = IniWert(QStringLiteral("Allgemein"), QString::fromLatin1(fall.schluessel));
    if (!fall.geschrieben) {
        EXPECT_EQ(Meldetext(), StatusText(MeldungUngueltigeWartezeit, ArtFehler));
        EXPECT_EQ(gespeichert, QString::fromLatin1(fall.schluessel) == QStringLiteral("Wartezeit") ? "3" : "2");
        EXPECT_EQ(fenster->Form().LabelZyklischNeuLesen->text(), beschriftung);
        EXPECT_EQ(fenster->Zyklus().ZyklusDauer(), dauer);
        return;
    }
    EXPECT_EQ(gespeichert, QString::fromLatin1(fall.geschrieben));
    EXPECT_EQ(Meldetext(), StatusText(MeldungKeine, ArtNormal));
    const int wert = gespeichert.toInt();
    if (QString::fromLatin1(fall.schluessel) == QStringLiteral("Wartezeit")) {
        // The setting is in minutes, the cycle in seconds: 5 becomes 300.
        EXPECT_EQ(fenster->Zyklus().ZyklusDauer(), wert * 60);
        // One minute has a wording of its own without a number; other values are put into the
        // general text.
        EXPECT_EQ(fenster->Form().LabelZyklischNeuLesen->text(),
                  wert == 1 ? Meldung(MeldungJedeMinute) : Meldung(MeldungAlleNMinuten, wert));
        // The arrows have to follow the typed value, or their next step would start from an old
        // number.
        EXPECT_EQ(Parameter().UpDownWartezeit->value(), wert);
    } else {
        // This value is taken over as it is, without the factor 60.
        EXPECT_EQ(fenster->Antwort().StartWartezeit(), wert);
    }
}

// Covers the edges of what is accepted: 1 is the lowest cycle, 0 and 61 are refused. For the other
// field 30 is the highest its arrows reach, and 0 and a letter are refused.
INSTANTIATE_TEST_SUITE_P(Werte, PausenEingabe,
                         ::testing::Values(PausenFall{"WartezeitEingabe", "5", "Wartezeit", "5"},
                                           PausenFall{"WartezeitEingabe", "1", "Wartezeit", "1"},
                                           PausenFall{"WartezeitEingabe", "61", "Wartezeit", nullptr},
                                           PausenFall{"WartezeitEingabe", "0", "Wartezeit", nullptr},
                                           PausenFall{"WarteZeitStoerung", "30", "StartWartezeit", "30"},
                                           PausenFall{"WarteZeitStoerung", "0", "StartWartezeit", nullptr},
                                           PausenFall{"WarteZeitStoerung", "x", "StartWartezeit", nullptr}));

TEST_F(TaskleisteFenster, PfeileSchreibenDieWartezeitWieGetippt)
{
    Starten(QStringLiteral("Wartezeit=3"));
    Lesen();
    EXPECT_EQ(Parameter().UpDownWartezeit->value(), 3);
    // One step from 3 to 4 has to arrive in the text field and in the settings file, just as if 4
    // had been typed.
    Parameter().UpDownWartezeit->stepUp();
    EXPECT_EQ(Parameter().WartezeitEingabe->text(), QStringLiteral("4"));
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("Wartezeit")), QStringLiteral("4"));
}

TEST_F(TaskleisteFenster, AnschlusswechselSchreibtUndOeffnetNeuOhneZuLesen)
{
    Starten();
    Lesen();
    const int vorher = Anfragen();
    QComboBox* auswahl = Parameter().COMSchnittstelle;
    auswahl->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated, the signal of a choice by the user. Index 2 is
    // the third entry, "COM 3", stored without the blank as COM3.
    emit auswahl->activated(2);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("Anschluß")), QStringLiteral("COM3"));
    EXPECT_TRUE(leitung->IstOffen());
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM3"));
    // The device comes from the COM3 line that Starten() writes into the settings.
    EXPECT_EQ(leitung->geraetePfad(), QStringLiteral("/dev/zero"));
    EXPECT_EQ(Anfragen(), vorher);

    // Makes the next opening fail. The new choice is stored all the same, and the message names
    // COM4, the connection just chosen.
    leitung->setOeffnenFehler(QStringLiteral("belegt"));
    auswahl->setCurrentIndex(3);
    emit auswahl->activated(3);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("Anschluß")), QStringLiteral("COM4"));
    EXPECT_FALSE(leitung->IstOffen());
    EXPECT_EQ(Meldetext(), StatusText(MeldungSchnittstelleOeffnenFehler, ArtFehler, QStringLiteral("COM4")));
    EXPECT_EQ(Anfragen(), vorher);
}

TEST_F(TaskleisteFenster, LesenOeffnetEinenGeschlossenenAnschlussErstWieder)
{
    Starten();
    Lesen();
    leitung->Schliessen(); // adapter pulled
    const int vorher = Anfragen();
    fenster->Form().LesenButton->click();
    EXPECT_TRUE(leitung->IstOffen());
    // One click both opens the line again and sends the first request.
    EXPECT_EQ(Anfragen(), vorher + 1);
    Lesen();

    leitung->Schliessen();
    leitung->setOeffnenFehler(QStringLiteral("weg"));
    fenster->Form().LesenButton->click();
    EXPECT_EQ(Meldetext(), StatusText(MeldungSchnittstelleOeffnenFehler, ArtFehler, QStringLiteral("COM2")));
    // The first click made one request and the completed reading two more. The last click could
    // not open the line, so it adds none.
    EXPECT_EQ(Anfragen(), vorher + 3);
    // The button must not stay locked after a failed opening, so that the user can try again.
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
}

TEST_F(TaskleisteFenster, SchriftUndRandWerdenGeschriebenUndAngewandt)
{
    Starten();
    Lesen();
    QComboBox* schrift = Parameter().FontComboBox;
    schrift->setCurrentIndex(1);
    emit schrift->activated(1);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("Schriftart")), QStringLiteral("Tahoma"));
    EXPECT_EQ(fenster->Form().LesenButton->font().family(), QStringLiteral("Tahoma"));

    SeiteAnklicken(Hauptseite::INIDatei); // a click reaches what the page shows
    // Ticked first, so that the click certainly unticks it and "Nein" is written, whatever the
    // settings held before.
    Parameter().CheckBoxDruckenMitRand->setChecked(true);
    QTest::mouseClick(Parameter().CheckBoxDruckenMitRand, Qt::LeftButton);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("DruckenMitRand")), QStringLiteral("Nein"));

    QComboBox* aktion = Parameter().ComboAktionDiagnose;
    aktion->setCurrentIndex(1);
    // Index 1 is the entry for bringing up the window; the file holds the word FensterZeigen
    // instead of the text shown in the list.
    emit aktion->activated(1);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("AktionDiagnose")), QStringLiteral("FensterZeigen"));
}

TEST_F(TaskleisteFenster, HilfeOeffnetDenAbschnittDerSichtbarenSeite)
{
    // Has to exist before the first click on the help button, or the address would go to the
    // desktop.
    AdressFaenger faenger;
    Starten();
    Lesen();
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::INIDatei));
    fenster->Form().HilfeButton->click();
    // The sub-page is chosen while another main page is in front. The second address must name its
    // section, 134, which shows that the visible sub-page counts and not just the main page.
    fenster->Seiten().ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::Zeitsteuerung));
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Parametrierung));
    fenster->Form().HilfeButton->click();
    // Asserted because the checks below index into the list.
    ASSERT_EQ(faenger.adressen.size(), 2);
    EXPECT_TRUE(faenger.adressen[0].toLocalFile().endsWith(QStringLiteral("winquarn.html")));
    EXPECT_EQ(faenger.adressen[0].fragment(), QStringLiteral("137"));
    EXPECT_EQ(faenger.adressen[1].fragment(), QStringLiteral("134"));
}

// Offscreen, no browser takes the page: the status line says so and where the page is.
TEST_F(TaskleisteFenster, HilfeOhneBrowserNenntDieHilfeseite)
{
    Starten();
    Lesen();
    // No AdressFaenger here, so the address really goes to the desktop, and the message has to
    // name the help file itself.
    fenster->Form().HilfeButton->click();
    EXPECT_EQ(Meldetext(), StatusText(MeldungHilfeOhneBrowser, ArtFehler, HilfeDateiFinden()));
    EXPECT_TRUE(HilfeDateiFinden().endsWith(QStringLiteral("winquarn.html")));
}

TEST_F(TaskleisteFenster, F1OeffnetDenAbschnittDesFeldesMitDerEinfuegemarke)
{
    AdressFaenger faenger;
    Starten();
    Lesen();
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::INIDatei));
    fenster->activateWindow();
    // Keyboard focus works reliably only in an active window, so the test waits for that before
    // setting it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    Parameter().WartezeitEingabe->setFocus();
    QTest::keyClick(Parameter().WartezeitEingabe, Qt::Key_F1);
    fenster->Form().MainPageControl->setFocus();
    QTest::keyClick(fenster->Form().MainPageControl, Qt::Key_F1);
    ASSERT_EQ(faenger.adressen.size(), 2);
    // The field has a section of its own, 146. With the focus on the tabs F1 falls back to the
    // section of the page, 137, the same one the help button opens.
    EXPECT_EQ(faenger.adressen[0].fragment(), QStringLiteral("146"));
    EXPECT_EQ(faenger.adressen[1].fragment(), QStringLiteral("137"));
}

TEST_F(TaskleisteFenster, VerweigerteEinstellungsdateiZeigtDenDateifehlerNichtUngueltigeWartezeit)
{
    Starten(QStringLiteral("Wartezeit=3"));
    Lesen();
    DateirechteGelten rechte;
    // Where file permissions do not bind the process, writing would succeed and the test would
    // prove nothing, so it is skipped.
    if (!rechte.wirksam())
        GTEST_SKIP() << "cannot give up file-permission overrides";
    const QString verzeichnis = heim.konfigVerzeichnis();
    const auto alt = QFile::permissions(verzeichnis);
    // Takes the write permission from the directory, so that no file can be created or replaced in
    // it.
    QFile::setPermissions(verzeichnis, QFile::ReadOwner | QFile::ExeOwner);
    // 5 is a valid waiting time, so the write is the one thing that can go wrong, and the message
    // about an invalid value would be misleading.
    Eingeben(Parameter().WartezeitEingabe, QStringLiteral("5"));
    // Restored before the first check, so that a failure or early return below cannot leave the
    // directory locked for the clean-up.
    QFile::setPermissions(verzeichnis, alt);

    EXPECT_NE(Meldetext(), StatusText(MeldungUngueltigeWartezeit, ArtFehler));
    auto* box = fenster->findChild<QMessageBox*>(QStringLiteral("SchreibFehler"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Kann nicht nach"))) << box->text().toStdString();
    // A value that could not be stored must not take effect either: the cycle stays at 180 seconds
    // and the file at 3.
    EXPECT_EQ(fenster->Zyklus().ZyklusDauer(), 3 * 60);
    EXPECT_EQ(IniWert(QStringLiteral("Allgemein"), QStringLiteral("Wartezeit")), QStringLiteral("3"));
}

} // namespace

#include "TaskleisteFensterTest.moc"
