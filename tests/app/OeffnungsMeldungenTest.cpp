#include "FensterFixture.h"
#include "Dateirechte.h"
#include "PseudoTerminal.h"

#include "app/HauptFenster.h"
#include "app/StatusZeile.h"
#include "desktop/Taskleiste.h"
#include "link/SerielleSchnittstelle.h"
#include "resources/Meldungen.h"
#include "steuerung/Anlagenauftraege.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>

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

// A request from the command line or D-Bus to a window whose port did not open ends at
// once with exit code 4 and the message a run without the window gives, instead of a
// communication error after the time-out of a request that never left.
TEST_F(OeffnungsMeldungen, EinAuftragVonAussenEndetMitDerMeldungDesAnschlusses)
{
    ASSERT_TRUE(pty.gueltig());
    const QString fehlt = heim.pfad() + QStringLiteral("/ttyUSB7");
    const QByteArray ptyPfad = QFile::encodeName(pty.geraetePfad());
    struct Fall
    {
        const char* name;
        QString pfad;
        QString meldung;
    };
    const Fall faelle[] = {
        {"fehlt", fehlt, QStringLiteral("Schnittstelle COM1 (%1) kann nicht geöffnet werden").arg(fehlt)},
        {"belegt", pty.geraetePfad(), QStringLiteral("Schnittstelle COM1 wird von einem anderen Programm benutzt")},
        {"verboten", pty.geraetePfad(), Meldung(MeldungKeineBerechtigung, pty.geraetePfad())},
    };
    for (const Fall& f : faelle) {
        SerielleSchnittstelle anderer;
        if (QByteArray(f.name) == "belegt") {
            ASSERT_TRUE(anderer.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
        }
        std::optional<DateirechteGelten> rechte;
        if (QByteArray(f.name) == "verboten") {
            ASSERT_EQ(::chmod(ptyPfad.constData(), 0), 0);
            rechte.emplace();
            if (!rechte->wirksam()) {
                ::chmod(ptyPfad.constData(), 0600);
                GTEST_SKIP() << "the capabilities that pass every permission could not be given up";
            }
        }
        Starten(f.pfad);
        ASSERT_FALSE(fenster->Communication().IstOffen()) << f.name;
        std::optional<Auftragsende> ende;
        fenster->Auftraege().Lesen([&ende](const Auftragsende& e) { ende = e; });
        QCoreApplication::processEvents();
        ASSERT_TRUE(ende.has_value()) << f.name;
        EXPECT_EQ(ende->ausgang, Ausgang::Schnittstelle) << f.name;
        EXPECT_EQ(ende->meldung, f.meldung) << f.name;
        EXPECT_FALSE(fenster->Auftraege().Beschaeftigt()) << f.name;
        rechte.reset();
        ::chmod(ptyPfad.constData(), 0600);
        fenster.reset();
    }
}

} // namespace
