/*
 * Tests winquarnctl and the window together over D-Bus, with the window as the process that talks
 * to the simulated device. The fixture brings up simulator, settings file and bus in that order
 * and goes on once the window answers introspection. Tests then act through winquarnctl, or
 * through gdbus where the window's own reply matters. They judge exit code and text, and the
 * simulator's log shows what really reached the line. Tests that need a password store it before
 * the window starts.
 */
#include "BusSitzung.h"
#include "ProgrammLauf.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include "Beispielanlage.h"
#include "model/KonfigurationsDatei.h"
#include "settings/PasswortSpeicher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

using Ergebnis = Programmergebnis;

// The window on a bus of its own (dbus-run-session) against quarn-sim, and winquarnctl on
// that bus as the user would start it in a terminal of the same session.
class WinquarnctlDBusE2E : public ::testing::Test
{
protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown.
    void SetUp() override
    {
        const QStringList fehlend = FehlendeBusWerkzeuge();
        if (!fehlend.isEmpty())
            GTEST_SKIP() << fehlend.join(u' ').toStdString() << " not installed";
    }

    // Also runs after a skip or a failed ASSERT, so Beenden is called even when the bus was never
    // started. It comes before the members are destroyed, so the session is ended while simulator
    // and home still exist.
    void TearDown() override { bus.Beenden(); }

    // The simulator comes first because its pty path goes into the settings file, and that file
    // must be there before the window starts with the bus. The price uses a decimal comma: 0,12 is
    // 0.12 a unit.
    void Starten()
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")});
        ASSERT_TRUE(sim->starten());
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nKosten=0,12\n[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        // A failed ASSERT inside bus.Starten() returns only from that function; the wrapper makes
        // this one return as well.
        ASSERT_NO_FATAL_FAILURE(bus.Starten());
        // The first read of the start is over: the window's own job does not mix with ours.
        ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 15000));
        // gdbus fails as long as nobody owns the name on the bus, so exit code 0 serves as the
        // sign that the window can be called.
        ASSERT_TRUE(WarteAuf([this] { return Aufrufen(QStringLiteral("gdbus"), Introspektion()).code == 0; }, 5000));
    }

    static QStringList Introspektion()
    {
        return {QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
                QStringLiteral("de.mervold.winquarn"), QStringLiteral("--object-path"), QStringLiteral("/WinQuarn")};
    }

    // Runs the program in the environment of the private bus, so that it meets this test's window
    // and not one in the developer's own session.
    Ergebnis Aufrufen(const QString& programm, const QStringList& argumente, const QByteArray& eingabe = {})
    {
        return ProgrammAusfuehren(programm, argumente, bus.Umgebung(), eingabe);
    }

    Ergebnis Winquarnctl(const QStringList& argumente, const QByteArray& eingabe = {})
    {
        return Aufrufen(QStringLiteral(WINQUARNCTL_BIN), argumente, eingabe);
    }

    // Calls the window's method directly, so a refusal seen here is the window's own and not one
    // made earlier by winquarnctl. gdbus counts the time-out in seconds, and it exits with a code
    // other than 0 when the method returns an error.
    Ergebnis Einspielen(const QString& datei)
    {
        return Aufrufen(QStringLiteral("gdbus"),
                        {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                         QStringLiteral("20"), QStringLiteral("--dest"), QStringLiteral("de.mervold.winquarn"),
                         QStringLiteral("--object-path"), QStringLiteral("/WinQuarn"), QStringLiteral("--method"),
                         QStringLiteral("de.mervold.WinQuarn.Anlage.Einspielen"), datei, QString()});
    }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    BusSitzung bus;
};

TEST_F(WinquarnctlDBusE2E, GebuehrenGehtUeberDasFensterOhneZweitesOeffnen)
{
    Starten();
    sim->befehl(QStringLiteral("units 21 5"));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("units"), 5000));
    const Ergebnis e = Winquarnctl({QStringLiteral("gebuehren"), QStringLiteral("--json")});
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(e.ausgabe).object();
    const QJsonObject n21 = json[QStringLiteral("nebenstellen")].toArray()[0].toObject();
    // The simulator starts extension 21 at 1234 units, and the command above adds 5. At 0.12 a
    // unit, 1239 units cost 148.68.
    EXPECT_EQ(n21[QStringLiteral("einheiten")].toInt(), 1239);
    EXPECT_DOUBLE_EQ(n21[QStringLiteral("kosten")].toDouble(), 148.68);
    // The window read once more on its own line, which it holds the whole time.
    EXPECT_EQ(sim->meldungen(QStringLiteral("read charge")).size(), 2);
    // Had winquarnctl opened the port itself, the simulator would have logged a second opening.
    // The comparison yields 0 or 1, so the sum counts the matching lines.
    int geoeffnet = 0;
    for (const SimLogZeile& z : sim->logZeilen())
        geoeffnet += z.art == QLatin1String("line") && z.text.contains(QStringLiteral("opened"));
    EXPECT_EQ(geoeffnet, 1);
}

TEST_F(WinquarnctlDBusE2E, DieMethodenSindMitIhrenTypenIntrospektierbar)
{
    Starten();
    const QString text = QString::fromUtf8(Aufrufen(QStringLiteral("gdbus"), Introspektion()).ausgabe);
    EXPECT_TRUE(text.contains(QStringLiteral("interface de.mervold.WinQuarn.Anlage"))) << text.toStdString();
    // The texts stop before the argument names, so only order and D-Bus types are fixed. In
    // a(isid) each entry is an integer, a string, an integer and a double. gdbus pads "in" with a
    // second space to line it up with "out".
    for (const char* methode : {"Status(out a{sv}", "Lesen(out a{sv}", "Gebuehren(out a(isid)",
                                "Sichern(in  s", "Einspielen(in  s", "Kurzwahlen(out a(isssaiaib)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(methode))) << methode << "\n" << text.toStdString();
    // The charges stay where they were.
    EXPECT_TRUE(text.contains(QStringLiteral("interface de.mervold.WinQuarn {")));
}

TEST_F(WinquarnctlDBusE2E, SichernUndStatusUeberDasFenster)
{
    Starten();
    const QString datei = heim.pfad() + QStringLiteral("/gesichert.qrn");
    const Ergebnis gesichert = Winquarnctl({QStringLiteral("sichern"), datei});
    EXPECT_EQ(gesichert.code, 0) << gesichert.meldungen.toStdString();
    // A complete memory image has 1024 bytes; a shorter file would be a partial read.
    EXPECT_EQ(QFileInfo(datei).size(), 1024);
    const Ergebnis status = Winquarnctl({QStringLiteral("status"), QStringLiteral("--json")});
    ASSERT_EQ(status.code, 0) << status.meldungen.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(status.ausgabe).object();
    EXPECT_EQ(json[QStringLiteral("anschluss")].toString(), QStringLiteral("COM1"));
    EXPECT_EQ(json[QStringLiteral("geraet")].toString(), sim->ptyPfad());
    // Firmware 2.00 and eight extensions are what the simulator reports when started without
    // options for them.
    EXPECT_EQ(json[QStringLiteral("firmware")].toString(), QStringLiteral("2.00"));
    EXPECT_EQ(json[QStringLiteral("nebenstellen")].toInt(), 8);
    EXPECT_FALSE(json[QStringLiteral("diagnose")].toBool());
    EXPECT_FALSE(json[QStringLiteral("letztes_lesen")].toString().isEmpty());
}

TEST_F(WinquarnctlDBusE2E, DreiFalschePasswoerterSperrenEinspielen)
{
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    Starten();
    const QString datei = heim.pfad() + QStringLiteral("/gesichert.qrn");
    // Saving works without the password, and it yields a file the device accepts. The refusals
    // below can therefore only come from the password check.
    ASSERT_EQ(Winquarnctl({QStringLiteral("sichern"), datei}).code, 0);
    const QStringList einspielen{QStringLiteral("einspielen"), QStringLiteral("--ja"), datei};
    for (int versuch = 1; versuch <= 3; ++versuch)
        EXPECT_EQ(Winquarnctl(einspielen, "falsch\n").code, 3) << versuch;
    // The fourth run has the right password. A wrong password and a lock both give exit code 3, so
    // only the message tells them apart.
    const Ergebnis gesperrt = Winquarnctl(einspielen, "geheim\n");
    EXPECT_EQ(gesperrt.code, 3);
    EXPECT_TRUE(gesperrt.meldungen.contains(QStringLiteral("gesperrt"))) << gesperrt.meldungen.toStdString();
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());
}

// The window checks, so its setting says whether to ask: winquarnctl's own settings, kept
// elsewhere, have no password, and an empty one sent unasked would count as a wrong try.
TEST_F(WinquarnctlDBusE2E, EinspielenFragtNachDemPasswortDesFensters)
{
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    Starten();
    const QString datei = heim.pfad() + QStringLiteral("/gesichert.qrn");
    ASSERT_EQ(Winquarnctl({QStringLiteral("sichern"), datei}).code, 0);
    QTemporaryDir anderswo;
    ASSERT_TRUE(anderswo.isValid());
    QProcessEnvironment umgebung = bus.Umgebung();
    // Only this copy of the environment changes: the client looks for its settings in an empty
    // directory, while the window keeps the stored password.
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), anderswo.path());
    const Ergebnis e = ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN),
                                          {QStringLiteral("einspielen"), QStringLiteral("--ja"), datei}, umgebung,
                                          "geheim\n");
    EXPECT_EQ(e.code, 0) << e.meldungen.toStdString();
    // Exit code 0 alone is the client's word; this line in the simulator's log shows that the
    // transfer reached the device.
    EXPECT_TRUE(sim->warteAufMeldung(QStringLiteral("end of transfer"), 10000));
}

// A window whose port did not open answers as a run without it would: exit code 4 and the
// same message, at once.
TEST_F(WinquarnctlDBusE2E, EinFehlenderAnschlussDesFenstersEndetMitVier)
{
    const QString fehlt = heim.pfad() + QStringLiteral("/ttyUSB7");
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(fehlt));
    // Taken before the window exists, this run gives the exit code and text that the runs through
    // the window are compared with.
    const Ergebnis ohneFenster = ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("gebuehren")},
                                                    OhneSitzung());
    EXPECT_EQ(ohneFenster.code, 4) << ohneFenster.meldungen.toStdString();
    ASSERT_NO_FATAL_FAILURE(bus.Starten());
    // The fixture's own start is not used, as it waits for a read from a simulator. Here there is
    // none, so introspection alone shows that the window is up.
    ASSERT_TRUE(WarteAuf([this] { return Aufrufen(QStringLiteral("gdbus"), Introspektion()).code == 0; }, 5000));
    for (const char* befehl : {"gebuehren", "lesen"}) {
        const Ergebnis e = Winquarnctl({QString::fromLatin1(befehl)});
        EXPECT_EQ(e.code, 4) << befehl << " " << e.meldungen.toStdString();
        // The whole text is compared, so any addition made on the way over the bus would show.
        EXPECT_EQ(e.meldungen, ohneFenster.meldungen) << befehl;
        EXPECT_TRUE(e.meldungen.contains(fehlt)) << e.meldungen.toStdString();
    }
    // The window's own answer, asked without winquarnctl in between.
    const Ergebnis fenster = Aufrufen(
        QStringLiteral("gdbus"), {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                                  QStringLiteral("20"), QStringLiteral("--dest"), QStringLiteral("de.mervold.winquarn"),
                                  QStringLiteral("--object-path"), QStringLiteral("/WinQuarn"), QStringLiteral("--method"),
                                  QStringLiteral("de.mervold.WinQuarn.Anlage.Lesen")});
    EXPECT_NE(fenster.code, 0);
    // gdbus prints the D-Bus error name along with the message. The name is fixed here because it
    // lets a caller tell a port failure from other errors without reading the German text.
    EXPECT_TRUE(fenster.meldungen.contains(QStringLiteral("de.mervold.WinQuarn.Anlage.Fehler.Schnittstelle")))
        << fenster.meldungen.toStdString();
    EXPECT_TRUE(fenster.meldungen.contains(fehlt)) << fenster.meldungen.toStdString();
}

// A refused file leaves the window as it was: the next file of the device goes out.
TEST_F(WinquarnctlDBusE2E, AbgelehntesEinspielenAendertImFensterNichts)
{
    Starten();
    const QString fifo = heim.pfad() + QStringLiteral("/fifo.qrn");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString alt = heim.pfad() + QStringLiteral("/alt.qrn");
    // Firmware is given in hundredths: 192 stands for 1.92, which is refused, and 200 for 2.00,
    // which matches the simulator.
    ASSERT_TRUE(KonfigurationsDateiSpeichern(alt, Beispielanlage(8, 192)).erfolgreich);
    const QString passend = heim.pfad() + QStringLiteral("/passend.qrn");
    ASSERT_TRUE(KonfigurationsDateiSpeichern(passend, Beispielanlage(8, 200)).erfolgreich);

    // Nothing writes into the FIFO: a blocking open would hold the window past the call's time-out.
    const Ergebnis ausFifo = Einspielen(fifo);
    EXPECT_NE(ausFifo.code, 0);
    EXPECT_TRUE(ausFifo.meldungen.contains(QStringLiteral("ist keine gewöhnliche Datei"))) << ausFifo.meldungen.toStdString();
    const Ergebnis alteFirmware = Einspielen(alt);
    EXPECT_NE(alteFirmware.code, 0);
    EXPECT_TRUE(alteFirmware.meldungen.contains(QStringLiteral("Firmware ist 1.92"))) << alteFirmware.meldungen.toStdString();

    // Had the refused file replaced the window's configuration, status would now report 1.92.
    const Ergebnis status = Winquarnctl({QStringLiteral("status"), QStringLiteral("--json")});
    ASSERT_EQ(status.code, 0) << status.meldungen.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(status.ausgabe).object()[QStringLiteral("firmware")].toString(),
              QStringLiteral("2.00"));
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());

    const Ergebnis eingespielt = Einspielen(passend);
    EXPECT_EQ(eingespielt.code, 0) << eingespielt.meldungen.toStdString();
    EXPECT_TRUE(sim->warteAufMeldung(QStringLiteral("end of transfer"), 10000));
}

} // namespace
