/*
 * Starts the program's main window with prepared settings and start words and checks what the
 * start leaves behind: the status message, the visibility of window and tray icon, the port, the
 * field contents, the tabs and the fonts. Settings are read during the start, so a test writes
 * them into the private home first, then starts, then looks at the widgets. One helper starts with
 * whatever the home holds, the other first writes settings whose port leads to a pseudo-terminal.
 * Tests without a usable port use the state of a start that stopped there. The version test stands
 * apart: it runs both built programs as processes.
 */
#include "FensterFixture.h"
#include "app/HauptFenster.h"
#include "settings/IniDatei.h"
#include "settings/ProgrammPfade.h"
#include "views/FormularSpalten.h"
#include "views/Seiten.h"
#include "views/Zeitfeld.h"
#include "PseudoTerminal.h"
#include "app/StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "schedule/Zeitdienste.h"
#include "schedule/ZyklischesLesen.h"
#include "link/AntwortUeberwachung.h"
#include "ui_HauptFenster.h"
#include "ui_TabSheetWecker.h"
#include "ui_ZeitParametrierung.h"

#include "link/Leitung.h"
#include "resources/Meldungen.h"
#include "resources/Version.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QComboBox>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The designation labels of one page, extension 21 first.
JeAnschluss<QLabel> Bezeichnungen(const THauptFenster& fenster, Hauptseite seite)
{
    // The index is the extension number minus 21, so element 2 belongs to extension 23.
    return AnschlussSpalte<QLabel>(fenster.Seiten().Seite(seite), FormularSpalte::Bezeichnung);
}

// Starts the real window in a private home; the port COM1 is a pseudo-terminal.
class HauptFensterStart : public FensterFixture
{
protected:
    // Lines of section "Allgemein" after "Anschluß=COM1"; COM1 leads to the pty.
    void MitPtyStarten(const QString& allgemein = {}, const QStringList& worte = {})
    {
        // An ASSERT that fails here leaves only this helper; the calling test goes on with its
        // next line.
        ASSERT_TRUE(pty.gueltig());
        // The extra lines stand before the next section header, so they count as part of
        // "Allgemein". Each must be a whole key=value line; "TimeOut=3\n" gives Anschluß=COM1,
        // TimeOut=3, a blank line, then [Schnittstellen].
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n") + allgemein
                         + QStringLiteral("\n[Schnittstellen]\nCOM1=") + pty.geraetePfad()
                         + QStringLiteral("\n"));
        Starten(worte);
    }

    // Reads whatever settings the home holds at this moment, so a test must write its file before
    // the call. With no file written it is the start of a new user.
    void Starten(const QStringList& worte = {})
    {
        // Building and opening are separate steps so that the tray's check can be replaced in
        // between. After opening it would be too late, because the start words decide there
        // whether the window is shown.
        OhneLeitungBauen();
        // A desktop with a notification area: a window kept out of sight waits there.
        fenster->Tray().VerfuegbarkeitPruefen([] { return true; });
        Oeffnen(worte);
    }

    // Belongs to the fixture, so the device stays the same for the whole test and repeated starts
    // can open it again.
    PseudoTerminal pty;
};

// No settings are written, so there is no port name to show and the message carries the
// placeholder COMx. The port list then stands on its first entry.
TEST_F(HauptFensterStart, OhneEinstellungsdateiIstDerPortUngueltigUndDasFensterZeigtEs)
{
    Starten();
    // message 22, with where the port is chosen (no USB adapter here to take on its own)
    EXPECT_EQ(Meldetext(), StatusText(MeldungPortZuordnen, ArtFehler, QStringLiteral("COMx")));
    // the one message that says what to do is on a window the new user sees
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->Tray().TaskleistenIcon().isVisible());
    EXPECT_FALSE(fenster->Communication().IstOffen());
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("COMSchnittstelle"))->currentIndex(), 0);
}

TEST_F(HauptFensterStart, KleingeschriebenerPortIstUngueltigBlankeDrumherumNicht)
{
    // The name is compared with its case: "com2" is refused as an address before any device is
    // looked up, and the message repeats it as it was stored.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=com2\n"));
    Starten();
    EXPECT_EQ(Meldetext(), StatusText(MeldungPortadresseUngueltig, ArtFehler, QStringLiteral("com2")));

    // The device path does not exist, so the start still fails, but with the message for opening.
    // That shows the name was accepted, and the message holds it without the blanks.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=  COM2  \n[Schnittstellen]\nCOM2=")
                     + heim.pfad() + QStringLiteral("/fehlt\n"));
    Starten();
    EXPECT_EQ(Meldetext(), StatusText(MeldungSchnittstelleOeffnenFehler, ArtFehler,
                                      QStringLiteral("COM2 (") + heim.pfad() + QStringLiteral("/fehlt)")));
    // The list index is the port number minus one, so COM2 is entry 1.
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("COMSchnittstelle"))->currentIndex(), 1);
}

TEST_F(HauptFensterStart, NichtZuOeffnenderPortMeldetFuenfUndLiestNichtsWeiter)
{
    // The settings after the port would leave visible traces if they were read: Wartezeit=5 would
    // make the cycle 300 seconds and the label of extension 21 would say Flur. The cycle of 60 and
    // the empty label below therefore prove that they were not.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM3\nWartezeit=5\n[Schnittstellen]\nCOM3=")
                     + heim.pfad() + QStringLiteral("/kein-geraet\n[Bezeichnungen]\n21=Flur\n"));
    Starten();
    EXPECT_EQ(Meldetext(), StatusText(MeldungSchnittstelleOeffnenFehler, ArtFehler,
                                      QStringLiteral("COM3 (") + heim.pfad() + QStringLiteral("/kein-geraet)")));
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->Tray().TaskleistenIcon().isVisible());
    // the steps after the port were not run: the settings behind it keep their start values
    EXPECT_EQ(fenster->Zyklus().ZyklusDauer(), 60);
    EXPECT_TRUE(Bezeichnungen(*fenster, Hauptseite::Zuordnung)[0]->text().isEmpty());
}

// A start that stops at the port still knows its settings file: the port the user picks
// then, the time control's rows read at start and the rows saved later are all in it.
TEST_F(HauptFensterStart, AbgebrochenerStartSchreibtZeitenInDieEinstellungsdatei)
{
    // The first case starts with no file at all, the second with one that already holds a row for
    // Zeitpunkt2. Only the second can show whether saving keeps rows that were there before.
    const struct { const char* fall; QString ini; int meldung; QString port; } faelle[] = {
        {"no settings file", {}, MeldungPortZuordnen, QStringLiteral("COMx")},
        {"port that does not open",
         QStringLiteral("[Allgemein]\nAnschluß=COM3\n[Schnittstellen]\nCOM3=") + heim.pfad()
             + QStringLiteral("/kein-geraet\n[Zeitpunkt2]\nZeit=0730\nDatei=/daten/frueh.qrn\n"),
         MeldungSchnittstelleOeffnenFehler, QStringLiteral("COM3 (") + heim.pfad() + QStringLiteral("/kein-geraet)")},
    };
    for (const auto& f : faelle) {
        // Both places a settings file can have are cleared. Otherwise the file saved by the first
        // case would serve as input to the second, or be counted among its results.
        for (const QString& datei : {ProgrammPfade::ErsteIniDatei(), ProgrammPfade::ZweiteIniDatei()})
            QFile::remove(datei);
        if (!f.ini.isEmpty())
            heim.schreibeIni(f.ini);
        Starten();
        ASSERT_EQ(Meldetext(), StatusText(f.meldung, ArtFehler, f.port)) << f.fall;
        // The spy belongs to the window just started, so it has to be made anew after each start
        // and before the save.
        QSignalSpy fehler(&fenster->Zeit(), &Zeitdienste::einstellungsFehler);
        auto* port = fenster->findChild<QComboBox*>(QStringLiteral("COMSchnittstelle"));
        // Setting the index in code does not emit activated, which Qt sends only for a choice by
        // the user. The signal is therefore emitted by hand, with entry 1 standing for COM2.
        port->setCurrentIndex(1);
        emit port->activated(1);
        fenster->findChild<QLineEdit*>(QStringLiteral("EditUhrzeit1"))->setText(QStringLiteral("12:15"));
        fenster->findChild<QPushButton*>(QStringLiteral("ZeitenSpeichern"))->click();
        EXPECT_TRUE(fehler.isEmpty()) << f.fall;

        // The test leaves open which of the two files the program writes. It looks for the one
        // that holds the newly picked port and checks the saved rows there.
        int gefunden = 0;
        for (const QString& datei : {ProgrammPfade::ErsteIniDatei(), ProgrammPfade::ZweiteIniDatei()}) {
            const IniDatei ini(datei);
            if (ini.LiesText(u"Allgemein", u"Anschluß", {}) != QStringLiteral("COM2"))
                continue;
            ++gefunden;
            // The field shows 12:15, the file holds the four digits without the colon.
            EXPECT_EQ(ini.LiesText(u"Zeitpunkt1", u"Zeit", {}), QStringLiteral("1215")) << f.fall;
            // A row stored before is kept, not overwritten by the empty row of a page never filled.
            EXPECT_EQ(ini.LiesText(u"Zeitpunkt2", u"Datei", {}),
                      f.ini.isEmpty() ? QString() : QStringLiteral("/daten/frueh.qrn")) << f.fall;
        }
        // The checks in the loop are skipped for a file without COM2, so without this count a save
        // that went nowhere would pass. Two hits would mean the settings were split over both
        // files.
        EXPECT_EQ(gefunden, 1) << f.fall;
    }
}

TEST_F(HauptFensterStart, AbgebrochenerStartMitIconBleibtImTray)
{
    // The start word wins over the failed port: the message is set as usual, but the window stays
    // hidden and only the tray icon shows. The word is in capitals here and in small letters in
    // the next test, and both hide the window.
    Starten({QStringLiteral("ICON")});
    EXPECT_EQ(Meldetext(), StatusText(MeldungPortZuordnen, ArtFehler, QStringLiteral("COMx")));
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(fenster->Tray().TaskleistenIcon().isVisible());
}

TEST_F(HauptFensterStart, MitIconBleibtDasFensterVerborgenDerPortIstOffen)
{
    // The hidden window must not hold back the rest of the start, so the port has to be open as
    // well.
    MitPtyStarten({}, {QStringLiteral("icon")});
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(fenster->Tray().TaskleistenIcon().isVisible());
    EXPECT_TRUE(fenster->Communication().IstOffen());
    EXPECT_EQ(fenster->Communication().PortName(), QStringLiteral("COM1"));
}

TEST_F(HauptFensterStart, OhneIconErscheintDasFensterUndLaesstSichVergroessern)
{
    MitPtyStarten();
    EXPECT_TRUE(fenster->isVisible());
    // The size is taken relative to the layout's own minimum, because that depends on the
    // desktop's font. The exact comparison after the resize would fail if a fixed or maximum size
    // held the window back.
    const QSize kleinste = fenster->minimumSizeHint();
    EXPECT_GE(fenster->width(), kleinste.width());
    EXPECT_GE(fenster->height(), kleinste.height());
    fenster->resize(kleinste + QSize(200, 150));
    EXPECT_EQ(fenster->size(), kleinste + QSize(200, 150));
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("WinQuarn - Konfiguration der Quarn 2610/2620"));
    EXPECT_EQ(fenster->Form().MainPageControl->currentIndex(), int(Hauptseite::Konfiguration));
}

TEST_F(HauptFensterStart, AutoendeMitZyklischOeffnetGebuehrenOhneZyklischesLesen)
{
    // With both words given, autoende overrides ZYKLISCH: the box stays unticked and the charges
    // page is in front. The second start, with ZYKLISCH alone, shows that the word does tick the
    // box when nothing overrides it.
    MitPtyStarten({}, {QStringLiteral("ZYKLISCH"), QStringLiteral("autoende")});
    EXPECT_FALSE(fenster->Form().ZyklischNeuLesen->isChecked());
    EXPECT_EQ(fenster->Form().MainPageControl->currentIndex(), int(Hauptseite::Gebuehren));
    EXPECT_TRUE(fenster->StartOptionen().AutoEnde);

    MitPtyStarten({}, {QStringLiteral("ZYKLISCH")});
    EXPECT_TRUE(fenster->Form().ZyklischNeuLesen->isChecked());
}

TEST_F(HauptFensterStart, TimeOutUnterZehnGiltAlsZehn)
{
    // The stored 3 is raised to the lower bound 10, while 30 lies above it and is taken as it is.
    for (const auto& [gespeichert, erwartet] : {std::pair{3, 10}, std::pair{30, 30}}) {
        MitPtyStarten(QStringLiteral("TimeOut=%1\n").arg(gespeichert));
        EXPECT_EQ(fenster->Antwort().TimeOut(), erwartet) << gespeichert;
    }
}

TEST_F(HauptFensterStart, WartezeitBestimmtZyklusUndBeschriftung)
{
    // The setting is in minutes, the cycle in seconds: 5 becomes 300, 0 is raised to 1 and gives
    // 60, and 2147483647 is cut to 60 and gives 3600. The bound has to be applied before the
    // multiplication by 60, which would overflow an int with the last value. One minute has a
    // wording of its own in the label.
    struct Fall
    {
        const char* gespeichert;
        const char* beschriftung;
        int zyklusDauer;
    };
    // A hand-edited value outside 1..60 is read as the nearest bound, so that label,
    // field and countdown agree and the seconds cannot overflow.
    for (const Fall& fall : {Fall{"1", "Jede Minute neu lesen", 60},
                             Fall{"5", "Alle 5 Minuten neu lesen", 300},
                             Fall{"0", "Jede Minute neu lesen", 60},
                             Fall{"2147483647", "Alle 60 Minuten neu lesen", 3600}}) {
        MitPtyStarten(QStringLiteral("Wartezeit=%1\n").arg(QString::fromLatin1(fall.gespeichert)));
        EXPECT_EQ(fenster->Form().LabelZyklischNeuLesen->text(), QString::fromUtf8(fall.beschriftung));
        EXPECT_EQ(fenster->Zyklus().ZyklusDauer(), fall.zyklusDauer);
        // The countdown begins with a full cycle, not at zero.
        EXPECT_EQ(fenster->Zyklus().ZyklusZaehler(), fall.zyklusDauer);
        // The field shows the bounded minutes, not the text of the file: for a stored 0 it says 1.
        EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("WartezeitEingabe"))->text(),
                  QString::number(fall.zyklusDauer / 60));
    }
}

TEST_F(HauptFensterStart, EinstellungenLandenInFeldernUndZustand)
{
    // Writes the whole file itself because the helper takes extra lines for "Allgemein" only. The
    // single %1 is filled with the path of the pseudo-terminal, so the port opens and the start
    // reads on through the later sections.
    heim.schreibeIni(QStringLiteral(
                         "[Allgemein]\nAnschluß=COM1\nStartwartezeit=7\nKosten=0,12\n"
                         "AktionDiagnose=fensterzeigen\n[Schnittstellen]\nCOM1=%1\n"
                         "[Bezeichnungen]\n23=Keller\n[AlteEinheiten]\n23=17\n[AlteKosten]\n23=2,04\n"
                         "[Zeitpunkt3]\nZeit=0730\nDatei=/tmp/tag.qrn\nMo-Fr=Ja\nSa-So=Nein\n"
                         "[Kurzwahlen]\n302=Praxis\n[Kurzwahlen-Rufnummer]\n302=0301234\n"
                         "[Wecken]\nNebenstelle 22=Ja\nNebenstelle 22, Zeit=0615\n")
                         .arg(pty.geraetePfad()));
    Starten();
    EXPECT_EQ(fenster->Antwort().StartWartezeit(), 7);
    EXPECT_EQ(fenster->findChild<QLineEdit*>(QStringLiteral("WarteZeitStoerung"))->text(), QStringLiteral("7"));
    // the comparison is case-sensitive: anything but the two exact words gives entry 2
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("ComboAktionDiagnose"))->currentIndex(), 2);
    // One stored name has to reach the labels of five pages. Element 2 is extension 23, the one
    // set to Keller above.
    for (const Hauptseite seite : {Hauptseite::Zuordnung, Hauptseite::Berechtigungen, Hauptseite::Gebuehren,
                                   Hauptseite::Anklopfen, Hauptseite::Wecker}) {
        QLabel* name = Bezeichnungen(*fenster, seite)[2];
        EXPECT_EQ(name->text(), QStringLiteral("Keller")) << name->objectName().toStdString();
    }
    // Row 3 is stored and row 1 is not, which shows both the reading and the defaults. The stored
    // 0730 appears as 07:30, and Sa-So=Nein clears a box that is ticked in the row without
    // settings.
    const Ui::ZeitParametrierung& zeit = fenster->Seiten().Zeitsteuerung();
    EXPECT_EQ(zeit.EditUhrzeit3->text(), QStringLiteral("07:30"));
    EXPECT_TRUE(ZeitfeldLeer(*zeit.EditUhrzeit1)) << qPrintable(zeit.EditUhrzeit1->displayText());
    EXPECT_EQ(zeit.EditDateiname3->text(), QStringLiteral("/tmp/tag.qrn"));
    EXPECT_TRUE(zeit.MoFr3->isChecked());
    EXPECT_FALSE(zeit.SaSo3->isChecked());
    EXPECT_TRUE(zeit.SaSo1->isChecked());
    // Short number 302 is the second row of the list, and its name stands in column 1.
    EXPECT_EQ(fenster->findChild<QTreeWidget*>(QStringLiteral("KurzwahlListe"))->topLevelItem(1)->text(1),
              QStringLiteral("Praxis"));
    // Here the default is the other way round: extension 21 has no entry and stays unticked, while
    // 22 is ticked by its Ja.
    const Ui::TabSheetWecker& wecker = fenster->Seiten().Wecker();
    EXPECT_TRUE(wecker.WeckerCheckBox22->isChecked());
    EXPECT_FALSE(wecker.WeckerCheckBox21->isChecked());
    EXPECT_EQ(wecker.WeckzeitEdit22->text(), QStringLiteral("06:15"));
}

TEST_F(HauptFensterStart, InfoSeiteZeigtDieVersion)
{
    Starten();
    EXPECT_EQ(fenster->findChild<QLabel*>(QStringLiteral("VersionsString"))->text(),
              QStringLiteral("Version %1 vom %2").arg(ProgrammVersion, VersionsDatum));
}

TEST(Version, BeideProgrammeNennenDieVersionDesProjekts)
{
    // Anchored at both ends, so the version is exactly three numbers separated by dots, with no
    // suffix.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(ProgrammVersion).hasMatch());
    for (const auto& [programm, name] : {std::pair{WINQUARN_BIN, "winquarn"}, std::pair{QUARN_SIM_BIN, "quarn-sim"}}) {
        // Each program gets a fresh process whose paths come from the build, so the test needs
        // both programs built.
        QProcess lauf;
        // no display: the version is answered before any window system is needed
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // Both variables go: one names a display, the other could choose a platform plugin that
        // works without one. A program that set up its windows before answering would then have
        // nothing to lean on.
        umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
        umgebung.remove(QStringLiteral("DISPLAY"));
        lauf.setProcessEnvironment(umgebung);
        lauf.start(QString::fromUtf8(programm), {QStringLiteral("--version")});
        // Without a finished process neither the exit code nor the output means anything, so the
        // test stops here after ten seconds.
        ASSERT_TRUE(lauf.waitForFinished(10000));
        EXPECT_EQ(lauf.exitCode(), 0) << name;
        // The output is compared whole, so an extra line or a missing line end fails too: the
        // name, a blank, the version and one line feed.
        EXPECT_EQ(QString::fromUtf8(lauf.readAllStandardOutput()),
                  QString::fromLatin1(name) + u' ' + ProgrammVersion + u'\n');
    }
}

TEST_F(HauptFensterStart, SteuerlistenReichenJedeSeite)
{
    Starten();
    // The columns are looked up per page, so this catches a widget that was renamed or moved in a
    // form. No port is needed, as labels and pictures are there even after a start that stopped.
    const JeAnschluss<QLabel> wecker = Bezeichnungen(*fenster, Hauptseite::Wecker);
    const QWidget& berechtigungen = fenster->Seiten().Seite(Hauptseite::Berechtigungen);
    const JeAnschluss<QLabel> impuls = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::ImpulsMatrix);
    const JeAnschluss<QLabel> amtsholung = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::Amtsholung);
    for (int k = 1; k <= 8; ++k) {
        // For k = 1 this is extension 21 at index 0, and the expected label is Bezeichnung21e. The
        // closing letter tells the label of this page from others for the same extension.
        const QString n = QString::number(20 + k);
        const auto i = std::size_t(k - 1);
        EXPECT_EQ(wecker[i]->objectName(), QStringLiteral("Bezeichnung") + n + QLatin1Char('e'));
        EXPECT_FALSE(impuls[i]->pixmap().isNull());
        EXPECT_FALSE(amtsholung[i]->pixmap().isNull());
    }
}

TEST_F(HauptFensterStart, SeitenStehenInTabfolgeMitIhrenBeschriftungen)
{
    Starten();
    // This list and the next run in parallel: the same index gives a page's caption and its object
    // name. The order matters beyond looks, because tests here compare the current tab index with
    // the page constants cast to int. The two leading blanks of the last caption are part of it.
    const QStringList erwartet{"Konfiguration", "Zuordnung", "Berechtigungen", "Anklopfen", "Gebühren",
                               "Gebührenaufteilung", "Kurzwahlen", "Verbindungen", "Diagnosemodus",
                               "Anlagen-Parameter", "Wecker", "Programm-Parameter", "  Info"};
    const QStringList namen{"TabKonfiguration", "TabZuordnung", "TabBerechtigungen", "TabAnklopfen",
                            "TabGebuehren", "TabGebuehrenAufteilung", "TabKurzwahlen", "TabVerbindungen",
                            "TabDiagnoseModus", "TabParametrierung", "TabSheetWecker", "TabINIDatei",
                            "TabProgrammInfo"};
    QTabWidget& seiten = *fenster->Form().MainPageControl;
    // The counts must agree before the loop, which uses the tab index to reach into both lists.
    ASSERT_EQ(seiten.count(), erwartet.size());
    for (int i = 0; i < seiten.count(); ++i) {
        EXPECT_EQ(seiten.tabText(i), erwartet[i]);
        EXPECT_EQ(seiten.widget(i)->objectName(), namen[i]);
    }
    QTabWidget& unter = fenster->Seiten().ParametrierungPageControl();
    const QStringList unterErwartet{"Grund-Parameter", "Anschluß-Parameter", "Zeitsteuerung", "Paßwort ändern"};
    ASSERT_EQ(unter.count(), unterErwartet.size());
    for (int i = 0; i < unter.count(); ++i)
        EXPECT_EQ(unter.tabText(i), unterErwartet[i]);
    EXPECT_EQ(unter.currentIndex(), 0);
}

// The page names beside the pages are still tabs: the accessibility bridge names each
// page, and the tabs stand one under the other, each whole, without scroll arrows.
TEST_F(HauptFensterStart, SeitenlisteNenntJedeSeiteDerBarrierefreiheit)
{
    MitPtyStarten();
    QTabBar* leiste = fenster->Form().MainPageControl->tabBar();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(leiste);
    ASSERT_NE(zugang, nullptr);
    QStringList namen;
    // Only children with the tab role are collected, since a tab bar can offer its buttons as
    // children too.
    for (int i = 0; i < zugang->childCount(); ++i)
        if (QAccessibleInterface* reiter = zugang->child(i); reiter && reiter->role() == QAccessible::PageTab)
            namen << reiter->text(QAccessible::Name);
    QStringList erwartet;
    for (int i = 0; i < leiste->count(); ++i)
        erwartet << leiste->tabText(i);
    EXPECT_EQ(namen, erwartet);
    // Two empty lists would also be equal; a known page name rules that out.
    EXPECT_TRUE(erwartet.contains(QStringLiteral("Gebührenaufteilung")));
    // Each tab must begin strictly lower than the one before it, which fails as soon as two share
    // a row.
    for (int i = 1; i < leiste->count(); ++i)
        EXPECT_GT(leiste->tabRect(i).top(), leiste->tabRect(i - 1).top()) << i;
}

TEST_F(HauptFensterStart, SchriftartGiltFuerBeschriftungenUndKnoepfeNichtFuerEingabefelder)
{
    MitPtyStarten(QStringLiteral("Schriftart=Tahoma\n"));
    // A missing widget is reported by name and answered with a default font, so the test goes on
    // to the other names instead of following a null pointer.
    auto schrift = [this](const char* name) {
        const auto* w = fenster->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->font() : QFont();
    };
    for (const char* name : {"LesenButton", "LabelZyklischNeuLesen", "ZyklischNeuLesen", "MainPageControl",
                             "StatusZeile", "COMSchnittstelle", "OeffnenButton", "ButtonDurchsuchen1"}) {
        // This is the family asked for, not the one drawn, so the check holds on a system without
        // Tahoma too. The size must remain the application's: the setting changes the face alone.
        EXPECT_EQ(schrift(name).family(), QStringLiteral("Tahoma")) << name;
        EXPECT_EQ(schrift(name).pointSizeF(), QApplication::font().pointSizeF()) << name;
    }
    EXPECT_TRUE(schrift("LabelZyklischNeuLesen").bold());
    for (const char* name : {"FontComboBox", "EditDateiname1", "EditUhrzeit1", "KurzwahlListe", "WarteZeitStoerung"})
        EXPECT_NE(schrift(name).family(), QStringLiteral("Tahoma")) << name;
    // The list names the face drawn, which is Tahoma only where the system has it.
    const QString wirklich = QFontInfo(fenster->Form().LesenButton->font()).family();
    // Where another face stands in, the entry names both, for example "Tahoma (DejaVu Sans)".
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("FontComboBox"))->currentText(),
              wirklich == QStringLiteral("Tahoma") ? wirklich : QStringLiteral("Tahoma (%1)").arg(wirklich));
}

TEST_F(HauptFensterStart, UnbekannteSchriftartWaehltKeinenEintrag)
{
    // The name differs from Tahoma only in its first letter, which shows that case counts. An
    // unmatched name leaves the list without a selection, and the buttons do not take it over.
    MitPtyStarten(QStringLiteral("Schriftart=tahoma\n"));
    EXPECT_EQ(fenster->findChild<QComboBox*>(QStringLiteral("FontComboBox"))->currentIndex(), -1);
    EXPECT_EQ(fenster->Form().LesenButton->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_NE(fenster->Form().LesenButton->font().family(), QStringLiteral("tahoma"));
}

// "MS Sans Serif", the default and what older settings files hold, is on no Linux desktop:
// the list names the desktop's font instead, which the window then shows.
TEST_F(HauptFensterStart, WindowsSchriftIstDieDesDesktops)
{
    MitPtyStarten(QStringLiteral("Schriftart=MS Sans Serif\n"));
    const auto* liste = fenster->findChild<QComboBox*>(QStringLiteral("FontComboBox"));
    // QFontInfo gives the face really used, which can differ from the family requested. Both sides
    // of the last comparison are resolved this way, so they agree on any desktop.
    const QString desktop = QFontInfo(QApplication::font()).family();
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_EQ(liste->currentText(), desktop);
    // The old name must not remain in the list beside its replacement.
    EXPECT_EQ(liste->findText(QStringLiteral("MS Sans Serif")), -1);
    EXPECT_EQ(QFontInfo(fenster->Form().LesenButton->font()).family(), desktop);
}

} // namespace

namespace {

TEST_F(HauptFensterStart, ListenDerSeitenHabenIhreSpaltenbreiten)
{
    Starten();
    const auto* kurzwahlen = fenster->findChild<QTreeWidget*>(QStringLiteral("KurzwahlListe"));
    const auto* verbindungen = fenster->findChild<QTableView*>(QStringLiteral("VerbindungsListView"));
    // Both pointers are used right after this, so a missing list has to end the test here.
    ASSERT_TRUE(kurzwahlen && verbindungen);
    // The form's widths at least, wider where the desktop's font is wider than the old one.
    EXPECT_GE(kurzwahlen->header()->sectionSize(1), 200);
    EXPECT_GE(verbindungen->horizontalHeader()->sectionSize(0), 116);
    // The first column must show a full date with time uncut, whatever font the desktop has, so
    // the text is measured and not compared with a fixed width.
    EXPECT_LT(verbindungen->fontMetrics().horizontalAdvance(QStringLiteral("04.03.2026 10:15:30")),
              verbindungen->horizontalHeader()->sectionSize(0));

    // The connections list takes its columns from its model: each heading fits its column.
    const QHeaderView* kopf = verbindungen->horizontalHeader();
    ASSERT_EQ(kopf->count(), 7);
    // The last column takes the rest of the width.
    const std::array breiten{36, 104, 118, 56, 48};
    // Every heading is measured, but minimum widths apply to the inner columns only. Column 0 was
    // checked above and the last one stretches, which leaves columns 1 to 5 for the five widths:
    // column 1 needs at least 36, column 5 at least 48.
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        const QString text = verbindungen->model()->headerData(spalte, Qt::Horizontal).toString();
        EXPECT_LT(kopf->fontMetrics().horizontalAdvance(text), kopf->sectionSize(spalte)) << spalte;
        if (spalte > 0 && spalte < kopf->count() - 1) {
            EXPECT_GE(kopf->sectionSize(spalte), breiten[std::size_t(spalte - 1)]) << spalte;
        }
    }
}

} // namespace
