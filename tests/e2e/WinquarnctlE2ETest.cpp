/*
 * Tests winquarnctl on its own, without a session bus, as separate processes that open the
 * simulator's pty themselves. The fixture starts the simulator and writes a settings file pointing
 * COM1 at it; each test then runs the client and compares exit code, output, files and the
 * simulator's log. State that has to outlast a run, such as the count of wrong passwords, is
 * tested by running the client again. Some tests start a window as a rival for the port, and one
 * drives the password prompt on a pseudo-terminal.
 */
#include "Beispielanlage.h"
#include "ProgrammLauf.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include "link/Schnittstellensperre.h"
#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsDatei.h"
#include "settings/PasswortSpeicher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Ergebnis = Programmergebnis;

// Returns an empty array when the file cannot be opened, so a missing file shows up in the callers
// as a wrong size or content.
QByteArray DateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// winquarnctl without a window against quarn-sim on a pty, in a private home whose
// settings file maps COM1 to the simulator. No session bus: the client opens the port
// itself, as from cron.
class WinquarnctlE2E : public ::testing::Test
{
protected:
    // Only some tests start the window. It is killed while simulator and home still exist, because
    // the members are destroyed after this.
    void TearDown() override
    {
        if (fenster.state() != QProcess::NotRunning) {
            fenster.kill();
            fenster.waitForFinished(5000);
        }
    }

    // The text in ini lands between the two sections: lines without a header belong to
    // [Allgemein], and further sections may follow. It must end with a newline, or the
    // [Schnittstellen] header would be joined to its last line. A test may call this again for a
    // simulator with other options; the new pty path then replaces the old one in the settings.
    void Starten(const QStringList& simOptionen, const QString& ini = {})
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")} + simOptionen);
        ASSERT_TRUE(sim->starten());
        // Both values go into one arg() call, so a percent sign followed by a digit inside ini
        // would not be taken for a placeholder.
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n%1[Schnittstellen]\nCOM1=%2\n")
                             .arg(ini, sim->ptyPfad()));
    }

    Ergebnis Aufrufen(const QStringList& argumente, const QByteArray& eingabe = {}, int wartezeitMs = 60000)
    {
        return ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN), argumente, OhneSitzung(), eingabe, wartezeitMs);
    }

    // A configuration unlike the simulator's default, so that a copy of the default could
    // not pass for it: MSN 1, a permission and a counter changed.
    QString EigenesAbbild()
    {
        // Needs a running simulator, since the template is a backup of its memory. The checks in
        // this method are EXPECTs because ASSERT returns without a value, which a function
        // returning QString does not allow.
        const QString vorlage = heim.pfad() + QStringLiteral("/vorlage.qrn");
        const Ergebnis gesichert = Aufrufen({QStringLiteral("sichern"), vorlage});
        EXPECT_EQ(gesichert.code, 0) << gesichert.meldungen.toStdString();
        // Byte for byte, charges included: loading a file would keep the counters of memory.
        const QByteArray roh = DateiLesen(vorlage);
        KonfigurationsAbbild abbild;
        EXPECT_EQ(roh.size(), qsizetype(abbild.Daten().size()));
        // The size check above does not stop the method, so the smaller of the two sizes keeps the
        // copy within both buffers.
        std::copy_n(roh.begin(), std::min<qsizetype>(roh.size(), qsizetype(abbild.Daten().size())), abbild.Daten().begin());
        abbild.AbgeleiteteWerteSetzen();
        // Other tests look for these values after a transfer: MSN 1 must come back as 5550 and
        // permission 3 as 0, but counter 2 must not come back as 4321.
        abbild.MSNSetzen(1, QStringLiteral("5550"));
        abbild.BerechtigungSetzen(3, 0);
        abbild.EinheitenSetzen(2, 4321);
        const QString datei = heim.pfad() + QStringLiteral("/eigen.qrn");
        EXPECT_TRUE(KonfigurationsDateiSpeichern(datei, abbild).erfolgreich);
        return datei;
    }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    QProcess fenster;
};

TEST_F(WinquarnctlE2E, SichernSchreibtDasSpeicherabbildDesSimulatorsByteFuerByte)
{
    Starten({});
    const QString eigen = EigenesAbbild();
    // The first simulator has to be gone before the next starts: Starten builds the new object
    // before the assignment would destroy the old one.
    sim.reset();
    Starten({QStringLiteral("--image"), eigen});
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");
    const Ergebnis e = Aufrufen({QStringLiteral("sichern"), datei});
    EXPECT_EQ(e.code, 0) << e.meldungen.toStdString();
    EXPECT_TRUE(e.ausgabe.isEmpty());
    const QByteArray erwartet = DateiLesen(eigen);
    // Without this check two unreadable files would compare as equal, both being empty.
    ASSERT_EQ(erwartet.size(), 1024);
    EXPECT_EQ(DateiLesen(datei), erwartet);
}

struct StoerungsFall
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    QStringList simOptionen;
    // A part of the message that the run must print, not the whole text.
    QString meldung;
};

// The base fixture already derives from ::testing::Test, so the parameter is added through
// WithParamInterface. TestWithParam would bring in a second Test base.
class WinquarnctlStoerungE2E : public WinquarnctlE2E, public ::testing::WithParamInterface<StoerungsFall>
{
};

TEST_P(WinquarnctlStoerungE2E, OhneVollstaendigesAbbildEndetSichernMitEinsUndOhneDatei)
{
    Starten(GetParam().simOptionen);
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");
    const Ergebnis e = Aufrufen({QStringLiteral("sichern"), datei});
    // The port itself opens in both cases, hence 1 and not the 4 of a missing or busy port.
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.meldungen.contains(GetParam().meldung)) << e.meldungen.toStdString();
    // Not even an empty or partial file may remain, as it could pass for a backup.
    EXPECT_FALSE(QFile::exists(datei));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WinquarnctlStoerungE2E,
    ::testing::Values(StoerungsFall{"Firmware192", {QStringLiteral("--firmware"), QStringLiteral("1.92")},
                                    QStringLiteral("Firmware")},
                      StoerungsFall{"StummesGeraet", {QStringLiteral("--silent")},
                                    QStringLiteral("Kommunikationsfehler auf Schnittstelle COM1")}),
    [](const ::testing::TestParamInfo<StoerungsFall>& info) { return std::string(info.param.name); });

TEST_F(WinquarnctlE2E, GebuehrenAlsJsonMitDenEinheitenDesSimulatorsUndDenKostenDesFensters)
{
    // Extension 21 had 1000 units for 100.00 before the price was set; the rest is
    // priced at 0.12 a unit, as the window's charge page prices it.
    Starten({}, QStringLiteral("Kosten=0,12\n[AlteEinheiten]\n21=1000\n[AlteKosten]\n21=100,00\n"
                               "[Bezeichnungen]\n22=Küche\n"));
    // Adds 3 units to extension 22 before the read, giving the 570 expected below, so the figures
    // must come from the device as it is now.
    sim->befehl(QStringLiteral("units 22 3"));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("units"), 5000));
    const Ergebnis e = Aufrufen({QStringLiteral("gebuehren"), QStringLiteral("--json")});
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(e.ausgabe).object();
    const QJsonArray nebenstellen = json[QStringLiteral("nebenstellen")].toArray();
    ASSERT_EQ(nebenstellen.size(), 8);
    struct Zeile
    {
        int nebenstelle;
        const char* bezeichnung;
        int einheiten;
        double kosten;
    };
    // Extension 21 has 1000 old units for 100.00 and 234 new ones at 0.12, which is 28.08, so
    // 128.08 in all. Extension 22 has no old units: 570 times 0.12 is 68.40.
    const Zeile erwartet[] = {{21, "", 1234, 128.08}, {22, "Küche", 570, 68.40}, {28, "", 10000, 1200.00}};
    for (const Zeile& z : erwartet) {
        // The array runs by extension from 21, so extension 28 is at index 7.
        const QJsonObject n = nebenstellen[z.nebenstelle - 21].toObject();
        EXPECT_EQ(n[QStringLiteral("nebenstelle")].toInt(), z.nebenstelle);
        EXPECT_EQ(n[QStringLiteral("bezeichnung")].toString(), QString::fromUtf8(z.bezeichnung));
        EXPECT_EQ(n[QStringLiteral("einheiten")].toInt(), z.einheiten);
        EXPECT_DOUBLE_EQ(n[QStringLiteral("kosten")].toDouble(), z.kosten) << z.nebenstelle;
    }
    const QJsonObject summe = json[QStringLiteral("summe")].toObject();
    // Comes to 11908 units, the number looked for in the statistics file below. The cost adds the
    // 128.08 of extension 21 to 10674 units at 0.12, together 1408.96.
    EXPECT_EQ(summe[QStringLiteral("einheiten")].toInt(), 1234 + 570 + 89 + 12 + 3 + 10000);
    EXPECT_DOUBLE_EQ(summe[QStringLiteral("kosten")].toDouble(), 128.08 + 0.12 * (570 + 89 + 12 + 3 + 10000));
    // The statistics file of the program directory has the pass's row, as after the window's.
    EXPECT_TRUE(DateiLesen(heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat")).contains("11908"));
}

TEST_F(WinquarnctlE2E, EinspielenNachFalschemPasswortErstMitDemRichtigen)
{
    Starten({});
    const QString datei = EigenesAbbild();
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));

    const Ergebnis falsch = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), datei}, "falsch\n");
    EXPECT_EQ(falsch.code, 3);
    EXPECT_TRUE(falsch.meldungen.contains(QStringLiteral("Paßwort"))) << falsch.meldungen.toStdString();
    // The password as typed must not be repeated in the message. The search is case-sensitive, so
    // the capital F of "Falsches Paßwort" does not match.
    EXPECT_FALSE(falsch.meldungen.contains(QStringLiteral("falsch")));
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());

    const Ergebnis richtig = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), datei}, "geheim\n");
    EXPECT_EQ(richtig.code, 0) << richtig.meldungen.toStdString();
    EXPECT_TRUE(sim->warteAufMeldung(QStringLiteral("end of transfer"), 5000));

    // Reads the device back through a new backup, so the values checked come from its memory and
    // not from the file that was sent.
    const QString zurueck = heim.pfad() + QStringLiteral("/zurueck.qrn");
    ASSERT_EQ(Aufrufen({QStringLiteral("sichern"), zurueck}).code, 0);
    KonfigurationsAbbild abbild;
    ASSERT_EQ(KonfigurationsDateiLaden(zurueck, abbild), QString());
    EXPECT_EQ(abbild.MSN(1), QStringLiteral("5550"));
    EXPECT_EQ(abbild.Berechtigung(3), 0);
    // The counters are the device's: a configuration file does not set them.
    EXPECT_NE(abbild.Einheiten(2), 4321);
}

TEST_F(WinquarnctlE2E, DreiFalschePasswoerterSperrenAuchOhneFenster)
{
    Starten({});
    const QString datei = EigenesAbbild();
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    const QStringList einspielen{QStringLiteral("einspielen"), QStringLiteral("--ja"), datei};
    // Each try is a process of its own, so the count must be kept outside the process for the
    // fourth run to find the lock.
    for (int versuch = 1; versuch <= 3; ++versuch)
        EXPECT_EQ(Aufrufen(einspielen, "falsch\n").code, 3) << versuch;
    const Ergebnis gesperrt = Aufrufen(einspielen, "geheim\n");
    EXPECT_EQ(gesperrt.code, 3);
    EXPECT_TRUE(gesperrt.meldungen.contains(QStringLiteral("gesperrt"))) << gesperrt.meldungen.toStdString();
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());
}

// Runs started at once are counted one by one: the lock holds after three, for the right
// password too, and no run gets to the line.
TEST_F(WinquarnctlE2E, ZwanzigGleichzeitigeFalschePasswoerterSperrenNachDrei)
{
    Starten({});
    const QString datei = EigenesAbbild();
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    std::vector<std::unique_ptr<QProcess>> laeufe;
    // All runs are started before any of them gets a password, so their checks overlap. If the
    // count were read and written without a lock between processes, several runs could see the
    // same number and more than three would be let through to the comparison.
    for (int i = 0; i < 20; ++i) {
        auto lauf = std::make_unique<QProcess>();
        lauf->setProcessEnvironment(OhneSitzung());
        lauf->start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("einspielen"), QStringLiteral("--ja"), datei});
        laeufe.push_back(std::move(lauf));
    }
    for (auto& lauf : laeufe) {
        ASSERT_TRUE(lauf->waitForStarted(5000));
        lauf->write("falsch\n");
        // Closing the channel ends the client's input after this one line.
        lauf->closeWriteChannel();
    }
    int falsch = 0;
    int gesperrt = 0;
    for (auto& lauf : laeufe) {
        ASSERT_TRUE(lauf->waitForFinished(60000));
        EXPECT_EQ(lauf->exitCode(), 3);
        const QString meldung = QString::fromUtf8(lauf->readAllStandardError());
        // Every run ends with 3, so the message decides the group. The exact split of 3 and 17
        // accounts for all 20 runs.
        falsch += meldung.contains(QStringLiteral("Falsches Paßwort")) ? 1 : 0;
        gesperrt += meldung.contains(QStringLiteral("gesperrt")) ? 1 : 0;
    }
    EXPECT_EQ(falsch, 3);
    EXPECT_EQ(gesperrt, 17);
    const Ergebnis richtig = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), datei}, "geheim\n");
    EXPECT_EQ(richtig.code, 3);
    EXPECT_TRUE(richtig.meldungen.contains(QStringLiteral("gesperrt; noch"))) << richtig.meldungen.toStdString();
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());
}

TEST_F(WinquarnctlE2E, UnvollstaendigeDateiWirdNichtEingespielt)
{
    Starten({});
    const QString datei = heim.pfad() + QStringLiteral("/kurz.qrn");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 24 bytes short of the 1024 of a full image.
    f.write(QByteArray(1000, '\0'));
    f.close();
    const Ergebnis e = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), datei});
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty());
}

// What the device cannot take never reaches the line: the device is read, the file refused.
TEST_F(WinquarnctlE2E, EinspielenLehntDateienAbDieDieAnlageNichtNimmt)
{
    Starten({});
    // Made on the default simulator, so this file is for firmware 2.00 and eight extensions. The
    // cases below change the device, not the file.
    const QString zweiHundert = EigenesAbbild();
    // Random bytes whose firmware bytes read 1.93, as a PDF or a program file may.
    QByteArray zufall(1024, '\0');
    // A fixed formula gives the same bytes in each run: for i = 8 it is 1065 ^ 1 = 1064, cut to
    // 40. The shifted term keeps the pattern from repeating after 256 bytes.
    for (qsizetype i = 0; i < zufall.size(); ++i)
        zufall[i] = char((i * 131 + 17) ^ (i >> 3));
    // The version is stored as two numbers, major and minor, so 1 and 93 read as 1.93.
    zufall[4] = 1;
    zufall[5] = 93;
    const QString zufallsDatei = heim.pfad() + QStringLiteral("/zufall.qrn");
    QFile f(zufallsDatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zufall);
    f.close();

    const struct
    {
        QStringList simOptionen;
        QString datei;
        QString meldung;
    } faelle[] = {
        {{}, zufallsDatei, QStringLiteral("ist keine Konfiguration, die die Anlage annimmt: ")},
        {{QStringLiteral("--firmware"), QStringLiteral("1.94")}, zweiHundert,
         QStringLiteral("Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2620 mit Firmware 1.94")},
        {{QStringLiteral("--ports"), QStringLiteral("3")}, zweiHundert,
         QStringLiteral("Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2610 mit Firmware 2.00")},
    };
    for (const auto& fall : faelle) {
        // Each case gets a new simulator with its own options and an empty log, so a write logged
        // in one case cannot count in the next.
        sim.reset();
        Starten(fall.simOptionen);
        const Ergebnis e = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), fall.datei});
        EXPECT_EQ(e.code, 1) << e.meldungen.toStdString();
        EXPECT_TRUE(e.meldungen.contains(fall.meldung)) << e.meldungen.toStdString();
        EXPECT_TRUE(sim->meldungen(QStringLiteral("write")).isEmpty()) << fall.meldung.toStdString();
    }
}

TEST_F(WinquarnctlE2E, EingespielteDateiStehtDanachImSpeicherDerAnlage)
{
    Starten({});
    const QString datei = EigenesAbbild();
    const Ergebnis e = Aufrufen({QStringLiteral("einspielen"), QStringLiteral("--ja"), datei});
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    const QString zurueck = heim.pfad() + QStringLiteral("/zurueck.qrn");
    ASSERT_EQ(Aufrufen({QStringLiteral("sichern"), zurueck}).code, 0);
    const QByteArray gesendet = DateiLesen(datei);
    const QByteArray gespeichert = DateiLesen(zurueck);
    ASSERT_EQ(gespeichert.size(), 1024);
    // What the transfer carries: base bytes 1..106, and of every 27-byte record all but its last byte.
    EXPECT_EQ(gespeichert.mid(1, 106), gesendet.mid(1, 106));
    // The records start at byte 301. For k = 0 bytes 301 to 326 are compared and 327 is left out;
    // the last record, k = 7, covers 490 to 515. Hex makes a difference readable, and 21 + k names
    // the extension in the failure text.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(gespeichert.mid(301 + 27 * k, 26).toHex(), gesendet.mid(301 + 27 * k, 26).toHex()) << 21 + k;
}

TEST_F(WinquarnctlE2E, DieSchnittstelleDesFenstersIstBelegt)
{
    Starten({});
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    fenster.setProcessEnvironment(umgebung);
    fenster.start(QStringLiteral(WINQUARN_BIN), {});
    ASSERT_TRUE(fenster.waitForStarted(5000));
    // The window has the port open once it has read; an earlier client run could still get the
    // port for itself.
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 15000));

    // Without a session bus the client cannot ask the window to do the work, so it tries the port
    // itself and finds it taken.
    const Ergebnis e = Aufrufen({QStringLiteral("gebuehren")});
    EXPECT_EQ(e.code, 4);
    // Its lock file names the window, which runs.
    EXPECT_TRUE(e.meldungen.contains(
        QStringLiteral("Schnittstelle COM1 (Prozess %1) wird von einem anderen Programm benutzt").arg(fenster.processId())))
        << e.meldungen.toStdString();
    EXPECT_TRUE(e.ausgabe.isEmpty());
}

// What a crash leaves behind stops nobody: a single-instance lock file cut off before its
// first byte, and the port's lock file of a program that has ended.
TEST_F(WinquarnctlE2E, VerwaisteSperrenHaltenDasFensterNichtAuf)
{
    Starten({});
    const QString portSperre = SperrdateiPfad(sim->ptyPfad());
    if (portSperre.isEmpty())
        GTEST_SKIP() << "no lock directory is usable for this user";
    QProcess beendet;
    beendet.start(QStringLiteral("true"), {});
    ASSERT_TRUE(beendet.waitForStarted(5000));
    // The number has to be taken while the process runs, because QProcess reports 0 after its end.
    const qint64 toter = beendet.processId();
    ASSERT_TRUE(beendet.waitForFinished(5000));
    // The first entry stays empty, the second carries the number of the ended process. Each file
    // is closed at the end of its loop pass, so the window finds the full content when it starts.
    const std::pair<QString, QByteArray> sperren[] = {
        {heim.pfad() + QStringLiteral("/run/winquarn-%1.lock").arg(::getuid()), {}},
        {portSperre, "      " + QByteArray::number(toter) + " minicom root\n"}};
    for (const auto& [pfad, inhalt] : sperren) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
        f.write(inhalt);
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    fenster.setProcessEnvironment(umgebung);
    fenster.start(QStringLiteral(WINQUARN_BIN), {});
    ASSERT_TRUE(fenster.waitForStarted(5000));
    EXPECT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 15000));
    // A read shows that the port's lock was overcome; still running shows that the window did not
    // give way to the supposed first instance.
    EXPECT_EQ(fenster.state(), QProcess::Running);
}

// On a terminal of its own, as a user types: Ctrl-C at the password prompt ends the run with
// exit code 2 and leaves the terminal with its echo.
TEST(WinquarnctlPasswortPrompt, StrgCGibtDasEchoZurueckUndEndetMitZwei)
{
    // No simulator and no port setting are needed, because the prompt has to appear before the
    // device is used. The file must be valid, though, so that the run gets as far as the prompt.
    TestHeim heim;
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    const QByteArray datei = QFile::encodeName(heim.pfad() + QStringLiteral("/k.qrn"));
    ASSERT_TRUE(KonfigurationsDateiSpeichern(QFile::decodeName(datei), Beispielanlage()).erfolgreich);
    const QByteArray programm = WINQUARNCTL_BIN;
    int master = -1;
    // The child gets the new terminal as its controlling terminal and as input, output and error,
    // so Ctrl-C reaches it as a signal. Path and file name are prepared before the fork, which
    // leaves the child nothing but exec. Should that fail, _exit(127) ends it without running the
    // test program's exit handlers, with a code that cannot pass for 2.
    const pid_t kind = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::execl(programm.constData(), programm.constData(), "einspielen", "--ja", datei.constData(), nullptr);
        ::_exit(127);
    }
    // On Linux the master side reports the settings of the terminal the child uses, so the test
    // can see its echo flag from outside.
    const auto echo = [master] {
        termios t{};
        return ::tcgetattr(master, &t) == 0 && (t.c_lflag & ECHO) != 0;
    };
    QByteArray ausgabe;
    const QDeadlineTimer frist(20000);
    // Waits for both the prompt and the echo being off, since either may be seen first. The
    // deadline of 20 s is shared with the wait for the child's end below.
    while (!(ausgabe.contains("Paßwort: ") && !echo()) && !frist.hasExpired()) {
        pollfd p{master, POLLIN, 0};
        // Wakes after 50 ms even without output, so that echo and deadline are looked at again.
        // The pieces are collected because the prompt may arrive split over several reads.
        if (::poll(&p, 1, 50) > 0) {
            char puffer[256];
            const ssize_t n = ::read(master, puffer, sizeof puffer);
            if (n > 0)
                ausgabe.append(puffer, n);
        }
    }
    EXPECT_TRUE(ausgabe.contains("Paßwort: ")) << ausgabe.toStdString();
    EXPECT_FALSE(echo()) << "the password is typed without echo";
    // Byte 3 is what a terminal sends for Ctrl-C; the terminal driver turns it into SIGINT for the
    // program in the foreground.
    ASSERT_EQ(::write(master, "\x03", 1), 1);
    int status = 0;
    pid_t beendet = 0;
    // With WNOHANG waitpid returns 0 while the child runs and its process number once it has
    // ended.
    while ((beendet = ::waitpid(kind, &status, WNOHANG)) == 0 && !frist.hasExpired())
        QThread::msleep(20);
    // A child that hangs is killed and collected so that none is left over; beendet stays 0 and
    // the check below reports it.
    if (beendet == 0) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, &status, 0);
    }
    ASSERT_EQ(beendet, kind) << "winquarnctl did not end on Ctrl-C";
    // A program killed by SIGINT would not count as exited. It must handle the signal itself, or
    // it could not restore the echo.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // Asked before the master side is closed, since the query goes through it.
    EXPECT_TRUE(echo()) << "the terminal was left without echo";
    ::close(master);
}

TEST_F(WinquarnctlE2E, KurzwahlenAlsJson)
{
    // The label comes from the settings and the number from the device, so the first entry shows
    // that both are joined by the speed dial number 301.
    Starten({}, QStringLiteral("[Kurzwahlen]\n301=Mutter\n"));
    const Ergebnis e = Aufrufen({QStringLiteral("kurzwahlen"), QStringLiteral("--json")});
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    const QJsonArray liste = QJsonDocument::fromJson(e.ausgabe).array();
    ASSERT_EQ(liste.size(), 60);
    const QJsonObject erste = liste[0].toObject();
    EXPECT_EQ(erste[QStringLiteral("nr")].toInt(), 301);
    EXPECT_EQ(erste[QStringLiteral("bezeichnung")].toString(), QStringLiteral("Mutter"));
    EXPECT_EQ(erste[QStringLiteral("rufnummer")].toString(), QStringLiteral("089123456"));
    EXPECT_EQ(liste[9].toObject()[QStringLiteral("wahlsperre")].toBool(), true);
    EXPECT_EQ(liste[11].toObject()[QStringLiteral("babyruf")].toArray(), QJsonArray{25});
}

TEST_F(WinquarnctlE2E, KurzwahlenGibtEsErstAbFirmware200)
{
    // 1.99 is the last value below the limit of 2.00.
    Starten({QStringLiteral("--firmware"), QStringLiteral("1.99")});
    const Ergebnis e = Aufrufen({QStringLiteral("kurzwahlen")});
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.ausgabe.isEmpty());
    // The client must refuse after learning the firmware version and must not ask the device for
    // speed dials at all.
    EXPECT_TRUE(sim->meldungen(QStringLiteral("speed dial")).isEmpty());
}

} // namespace
