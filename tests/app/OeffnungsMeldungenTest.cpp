#include "FensterFixture.h"
#include "Dateirechte.h"
#include "PseudoTerminal.h"

#include "app/HauptFenster.h"
#include "app/StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "link/SerielleSchnittstelle.h"
#include "resources/Meldungen.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The real window on the real serial port, COM1 leading to the given path: why the port
// did not open is what the status line says.
class OeffnungsMeldungen : public FensterFixture
{
protected:
    QString Starten(const QString& pfad)
    {
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=") + pfad
                         + QStringLiteral("\n"));
        OhneLeitungBauen();
        fenster->Tray().VerfuegbarkeitPruefen([] { return true; });
        Oeffnen();
        return Meldetext();
    }

    PseudoTerminal pty;
};

TEST_F(OeffnungsMeldungen, OhneRechtAufDasGeraetNenntSieDieGruppeDialout)
{
    ASSERT_TRUE(pty.gueltig());
    const QByteArray pfad = QFile::encodeName(pty.geraetePfad());
    ASSERT_EQ(::chmod(pfad.constData(), 0), 0);
    const DateirechteGelten rechte;
    if (!rechte.wirksam())
        GTEST_SKIP() << "the capabilities that pass every permission could not be given up";
    EXPECT_EQ(Starten(pty.geraetePfad()), StatusText(MeldungKeineBerechtigung, ArtFehler, pty.geraetePfad()));
    EXPECT_EQ(StatusText(MeldungKeineBerechtigung, ArtFehler, QStringLiteral("/dev/ttyUSB0")),
              QStringLiteral("2:Keine Berechtigung für /dev/ttyUSB0: Benutzer in die Gruppe dialout aufnehmen "
                             "(sudo usermod -aG dialout $USER) und neu anmelden"));
    EXPECT_FALSE(fenster->Communication().IstOffen());
}

TEST_F(OeffnungsMeldungen, EinVonAnderenGehaltenerPortWirdAlsBenutztGemeldetUndBleibtIhnen)
{
    ASSERT_TRUE(pty.gueltig());
    // The program goes by a stable name, the other by the device's own: held is held,
    // whichever name it was opened by (also for root, whom the port's exclusive mode lets in).
    const QString stabil = heim.pfad() + QStringLiteral("/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
    ASSERT_TRUE(QFile::link(pty.geraetePfad(), stabil));
    SerielleSchnittstelle anderer;
    ASSERT_TRUE(anderer.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    EXPECT_EQ(Starten(stabil), QStringLiteral("2:Schnittstelle COM1 wird von einem anderen Programm benutzt"));
    EXPECT_FALSE(fenster->Communication().IstOffen());
    EXPECT_TRUE(anderer.IstOffen());

    // once the other has let go, the port is the program's
    fenster.reset();
    anderer.Schliessen();
    Starten(stabil);
    EXPECT_TRUE(fenster->Communication().IstOffen());
}

TEST_F(OeffnungsMeldungen, EinFehlendesGeraetNenntSeinenPfad)
{
    const QString pfad = heim.pfad() + QStringLiteral("/ttyUSB7");
    EXPECT_EQ(Starten(pfad), QStringLiteral("2:Schnittstelle COM1 (") + pfad + QStringLiteral(") kann nicht geöffnet werden"));
}

} // namespace
