/*
 * Checks how a port name such as COM1 comes by its device: by itself at a first start, by choice
 * from the device list, or by a network address. The window tests fill the fixture's device list
 * before Starten builds the window, then work its real controls and look at the settings read back
 * from the file, at the in-memory line and at the texts shown. The last test needs no window and
 * tries the text of a port entry against files in a temporary directory.
 */
#include "FensterFixture.h"

#include "app/AnschlussZuordnung.h"
#include "settings/Einstellungen.h"
#include "app/HauptFenster.h"
#include "settings/ProgrammPfade.h"
#include "app/StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "app/NetzwerkDialog.h"
#include "app/ZuordnenDialog.h"
#include "resources/Meldungen.h"
#include "ui_TabINIDatei.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The number goes into the stable path, the tty name and the serial number alike: "0" gives a path
// with A0 in it, /dev/ttyUSB0 and the serial number A0. The closing true is what sets an adapter
// apart from the built-in port below.
SeriellesGeraet Adapter(const QString& nummer)
{
    return {QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A%1-if00-port0").arg(nummer),
            QStringLiteral("/dev/ttyUSB%1").arg(nummer), QStringLiteral("FTDI"), QStringLiteral("FT232R USB UART"),
            QStringLiteral("A%1").arg(nummer), true};
}

// The built-in port of the board: serial, but no adapter anyone plugged in.
const SeriellesGeraet Eingebaut{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0"), {}, {}, {}, false};

// The real window on an in-memory line; the serial devices are a fixed list.
class AnschlussZuordnen : public FensterFixture
{
protected:
    void Starten()
    {
        // The lambda returns the member as it stands when it is called, so a test has to fill
        // geraete before it calls Starten.
        Bauen([this] { return geraete; });
        // The tray check gets a fixed answer before the window opens, so that the outcome does not
        // hang on the desktop the tests run under.
        fenster->Tray().VerfuegbarkeitPruefen([] { return true; });
        Oeffnen();
    }

    Ui::TabINIDatei& Parameter() const { return fenster->Seiten().ProgrammParameter(); }
    // The settings file the program went by (the program directory's while the first
    // place names no port).
    Einstellungen Gelesen() const { return Einstellungen(Einstellungen::IniDateinameBestimmen()); }
    // Both places a settings file can lie in are looked at, so a file written to the wrong one is
    // noticed too.
    bool IrgendeineIniDatei() const
    {
        return QFile::exists(ProgrammPfade::ErsteIniDatei()) || QFile::exists(ProgrammPfade::ZweiteIniDatei());
    }

    QList<SeriellesGeraet> geraete;
};

TEST_F(AnschlussZuordnen, ErsterStartMitEinemAdapterLegtCom1AufDessenStabilenNamenUndStartetWeiter)
{
    // Two serial devices but only one adapter: the built-in port must not make the choice
    // ambiguous.
    geraete = {Eingebaut, Adapter(QStringLiteral("0"))};
    Starten();
    EXPECT_EQ(Gelesen().Anschluss(), QStringLiteral("COM1"));
    // The path expected is the by-id name, not /dev/ttyUSB0, which may belong to another adapter
    // after replugging.
    EXPECT_EQ(Gelesen().Geraetepfad(QStringLiteral("COM1")), Adapter(QStringLiteral("0")).pfad);
    EXPECT_TRUE(leitung->IstOffen());
    EXPECT_EQ(leitung->geraetePfad(), Adapter(QStringLiteral("0")).pfad);
    // the first read was asked for, as after any start with a settings file
    EXPECT_FALSE(leitung->schreibvorgaenge().isEmpty());
    // The entry keeps the by-id name here; the last test shows a link that exists on disk being
    // replaced by its target.
    EXPECT_EQ(Parameter().COMSchnittstelle->itemText(0),
              QStringLiteral("COM 1 – ") + Adapter(QStringLiteral("0")).pfad + QStringLiteral(" (FT232R USB UART)"));
}

TEST_F(AnschlussZuordnen, OhneOderMitMehrerenAdapternBleibtDerStartStehenUndNenntZuordnen)
{
    // No device, the built-in port alone, and two adapters: none of them leaves exactly one
    // adapter to take. The sizes 0, 1 and 2 differ, so the size printed on a failure names the
    // case.
    for (const QList<SeriellesGeraet>& liste :
         {QList<SeriellesGeraet>{}, QList<SeriellesGeraet>{Eingebaut},
          QList<SeriellesGeraet>{Adapter(QStringLiteral("0")), Adapter(QStringLiteral("1"))}}) {
        geraete = liste;
        Starten();
        EXPECT_EQ(Meldetext(), StatusText(MeldungPortZuordnen, ArtFehler, QStringLiteral("COMx"))) << liste.size();
        EXPECT_FALSE(leitung->IstOffen());
        // No settings file may be left behind, or the next round would no longer be a first start.
        EXPECT_FALSE(IrgendeineIniDatei());
        // Each list needs a window of its own, as the assignment is decided at the start.
        fenster.reset();
    }
}

TEST_F(AnschlussZuordnen, EineVorhandeneEinstellungsdateiWirdNichtUmgelegt)
{
    // The one adapter plugged in would be taken at a first start; with this file present COM2 has
    // to keep /dev/null.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM2\n[Schnittstellen]\nCOM2=/dev/null\n"));
    geraete = {Adapter(QStringLiteral("0"))};
    Starten();
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM2"));
    EXPECT_EQ(leitung->geraetePfad(), QStringLiteral("/dev/null"));
    // COM1 is not named in the file and still reads as its default, so the adapter was not put
    // there either.
    EXPECT_EQ(Gelesen().Geraetepfad(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));

    // a hand-edited invalid port is still message 22 as designed
    fenster.reset();
    // Port names are case-sensitive: "com2" is refused and not read as COM2.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=com2\n"));
    Starten();
    EXPECT_EQ(Meldetext(), StatusText(MeldungPortadresseUngueltig, ArtFehler, QStringLiteral("com2")));
}

TEST_F(AnschlussZuordnen, ZuordnenSchreibtDasGewaehlteGeraetUnterDemGewaehltenAnschlussUndOeffnetIhn)
{
    geraete = {Eingebaut, Adapter(QStringLiteral("0")), Adapter(QStringLiteral("1"))};
    Starten();
    ASSERT_EQ(Meldetext(), StatusText(MeldungPortZuordnen, ArtFehler, QStringLiteral("COMx")));

    // Index 0 is COM 1, so index 1 selects COM 2.
    Parameter().COMSchnittstelle->setCurrentIndex(1);
    Parameter().ZuordnenButton->click();
    // The click returns while the dialog is open, which lets the test find it among the window's
    // children and operate it.
    auto* dialog = fenster->findChild<ZuordnenDialog*>(QStringLiteral("ZuordnenDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* liste = dialog->findChild<QListWidget*>(QStringLiteral("GeraeteListe"));
    // The built-in port is offered here as well; only the automatic choice passes over it. The
    // rows follow the order of geraete, so row 2 is the adapter with serial number A1.
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(liste->item(2)->text(),
              Adapter(QStringLiteral("1")).pfad + QStringLiteral(" – FTDI FT232R USB UART, Seriennummer A1"));
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // Nothing is chosen yet, so there is nothing OK could assign.
    EXPECT_FALSE(ok->isEnabled());
    liste->setCurrentRow(2);
    ok->click();

    EXPECT_EQ(Gelesen().Anschluss(), QStringLiteral("COM2"));
    EXPECT_EQ(Gelesen().Geraetepfad(QStringLiteral("COM2")), Adapter(QStringLiteral("1")).pfad);
    EXPECT_TRUE(leitung->IstOffen());
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM2"));
    EXPECT_EQ(leitung->geraetePfad(), Adapter(QStringLiteral("1")).pfad);
    EXPECT_EQ(Meldetext(), StatusText(MeldungKeine, ArtNormal));
    EXPECT_TRUE(Parameter().COMSchnittstelle->itemText(1).endsWith(QStringLiteral(" (FT232R USB UART)")));
    // like a port change, no read is started
    EXPECT_TRUE(leitung->schreibvorgaenge().isEmpty());

    // Asked again, the dialog marks the device the port leads to now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions delivered just before clear away the closed dialog, so that the
    // search by name meets the new one.
    Parameter().ZuordnenButton->click();
    dialog = fenster->findChild<ZuordnenDialog*>(QStringLiteral("ZuordnenDialog"));
    ASSERT_NE(dialog, nullptr);
    liste = dialog->findChild<QListWidget*>(QStringLiteral("GeraeteListe"));
    // COM 2 now leads to the second adapter, which is row 2. Being preselected, it also enables OK
    // without another choice.
    EXPECT_EQ(liste->currentRow(), 2);
    EXPECT_TRUE(liste->item(2)->font().bold());
    EXPECT_FALSE(liste->item(1)->font().bold());
    EXPECT_TRUE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
}

TEST_F(AnschlussZuordnen, NetzwerkNimmtNurEineWohlgeformteAdresseUndLegtSieHinterDenAnschluss)
{
    // Two adapters: the start waits for a choice, and no read holds the controls.
    geraete = {Adapter(QStringLiteral("0")), Adapter(QStringLiteral("1"))};
    Starten();
    Parameter().COMSchnittstelle->setCurrentIndex(1);
    Parameter().ZuordnenButton->click();
    auto* dialog = fenster->findChild<ZuordnenDialog*>(QStringLiteral("ZuordnenDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("NetzwerkButton"))->click();
    auto* netz = dialog->findChild<NetzwerkDialog*>(QStringLiteral("NetzwerkDialog"));
    ASSERT_NE(netz, nullptr);
    ASSERT_TRUE(netz->isVisible());
    auto* eingabe = netz->findChild<QLineEdit*>(QStringLiteral("NetzwerkAdresse"));
    QPushButton* ok = netz->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // One address lacks the scheme, one the port, and the port of the third lies above 65535, the
    // highest TCP allows.
    for (const QString& falsch : {QStringLiteral("pi.local:3001"), QStringLiteral("rfc2217://pi.local"),
                                  QStringLiteral("tcp://pi.local:99999")}) {
        eingabe->setText(falsch);
        EXPECT_FALSE(ok->isEnabled()) << falsch.toStdString();
    }
    eingabe->setText(QStringLiteral("rfc2217://pi.local:3001"));
    ASSERT_TRUE(ok->isEnabled());
    // Accepting the address is enough: the settings and the line have changed without OK being
    // pressed in the dialog underneath.
    ok->click();

    EXPECT_EQ(Gelesen().Anschluss(), QStringLiteral("COM2"));
    EXPECT_EQ(Gelesen().Geraetepfad(QStringLiteral("COM2")), QStringLiteral("rfc2217://pi.local:3001"));
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM2"));
    EXPECT_EQ(leitung->geraetePfad(), QStringLiteral("rfc2217://pi.local:3001"));
    // An address matches no device in the list, so no description follows it in brackets.
    EXPECT_EQ(Parameter().COMSchnittstelle->itemText(1), QStringLiteral("COM 2 – rfc2217://pi.local:3001"));
}

TEST(AnschlussEintrag, ZeigtDasGeraetHinterDemAnschluss)
{
    QTemporaryDir dir;
    const QString tty = dir.filePath(QStringLiteral("ttyUSB0"));
    // Opening for writing creates the empty file, which gives the link below an existing target to
    // be resolved to.
    QFile(tty).open(QIODevice::WriteOnly);
    const QString stabil = dir.filePath(QStringLiteral("usb-FTDI-A0"));
    ASSERT_TRUE(QFile::link(tty, stabil));
    const QList<SeriellesGeraet> geraete{{stabil, tty, QStringLiteral("FTDI"), QStringLiteral("FT232R USB UART"), {}, true}};

    struct Fall
    {
        int nummer;
        QString pfad;
        QString erwartet;
    };
    // The first two cases reach the same device by its tty name and by the link, and must differ
    // only in the port number. A path without a listed device is shown bare, an empty path leaves
    // the port name alone, and a network address appears as entered.
    const Fall faelle[] = {
        {1, tty, QStringLiteral("COM 1 – ") + tty + QStringLiteral(" (FT232R USB UART)")},
        // a stable name is shown as the device it leads to
        {2, stabil, QStringLiteral("COM 2 – ") + tty + QStringLiteral(" (FT232R USB UART)")},
        {3, QStringLiteral("/dev/ttyS2-fehlt"), QStringLiteral("COM 3 – /dev/ttyS2-fehlt")},
        {4, {}, QStringLiteral("COM 4")},
        {2, QStringLiteral("rfc2217://pi.local:3001"), QStringLiteral("COM 2 – rfc2217://pi.local:3001")},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(AnschlussEintrag(fall.nummer, fall.pfad, geraete), fall.erwartet) << fall.nummer;
}

} // namespace
