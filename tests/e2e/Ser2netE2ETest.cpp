#include "FensterFixture.h"
#include "ProgrammLauf.h"
#include "Ser2netProzess.h"
#include "SimProzess.h"
#include "StilleFenster.h"
#include "TestUmgebung.h"

#include "app/StatusZeile.h"
#include "link/Lesestart.h"
#include "link/NetzLeitung.h"
#include "link/WahlLeitung.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"
#include "schedule/SekundenTakt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrl>
#include <QThread>

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

bool Warten(const std::function<bool()>& bedingung, int ms = 10000)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

bool Ser2netFehlt()
{
    if (!Ser2netProzess::Programm().isEmpty())
        return false;
    std::printf("ser2net is not installed (Debian package ser2net, in scripts/deps): test skipped\n");
    return true;
}

// Opens the line on the value and waits for the connection; false with the reason.
::testing::AssertionResult Verbinden(Leitung& leitung, const QString& wert)
{
    QSignalSpy beendet(&leitung, &Leitung::oeffnungBeendet);
    if (!leitung.Oeffnen(QStringLiteral("COM1"), wert))
        return ::testing::AssertionFailure() << leitung.FehlerText().toStdString();
    if (leitung.Verbindet() && !Warten([&] { return !beendet.isEmpty(); }))
        return ::testing::AssertionFailure() << "no end of the opening";
    if (!leitung.IstOffen())
        return ::testing::AssertionFailure() << leitung.FehlerText().toStdString();
    return ::testing::AssertionSuccess();
}

// quarn-sim on its pty, reached through Debian's ser2net on loopback: a raw accepter and
// a Telnet/RFC 2217 one whose device starts at 1200 baud 7E2, so that only a client that
// sets the line gets 9600 8N1.
class Ser2netE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Ser2netFehlt())
            GTEST_SKIP() << "ser2net is not installed";
        ASSERT_TRUE(sim->starten());
        ser2net = std::make_unique<Ser2netProzess>(sim->ptyPfad(), QStringLiteral("1200e72"));
        ASSERT_TRUE(ser2net->starten()) << ser2net->ausgabe().toStdString();
    }

    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    void ProgrammStarten(const QString& wert, const QString& allgemein = {}, const QStringList& worte = {})
    {
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n%1[Schnittstellen]\nCOM1=%2\n").arg(allgemein, wert));
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARN_BIN), worte);
        ASSERT_TRUE(programm.waitForStarted(5000));
    }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")});
    std::unique_ptr<Ser2netProzess> ser2net;
    QProcess programm;
};

class Ser2netStartE2E : public Ser2netE2E, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Ser2netStartE2E, StartLiestDieDreiBloeckeUeberDasNetz)
{
    ProgrammStarten(GetParam() ? ser2net->rfc2217Wert() : ser2net->rohWert());
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 10000));
    EXPECT_EQ(sim->meldungen().filter(QStringLiteral("read ")),
              (QStringList{QStringLiteral("read base"), QStringLiteral("read terminal"), QStringLiteral("read charge")}));
    EXPECT_EQ(programm.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Accepter, Ser2netStartE2E, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Rfc2217" : "Roh");
                         });

TEST_F(Ser2netE2E, Rfc2217StelltDieSchnittstelleAuf9600_8N1)
{
    // A client that says nothing leaves the line as the server opened it.
    QTcpSocket stumm;
    stumm.connectToHost(QStringLiteral("127.0.0.1"), quint16(QUrl(ser2net->rfc2217Wert()).port()));
    ASSERT_TRUE(stumm.waitForConnected(3000));
    QThread::msleep(200);
    sim->befehl(QStringLiteral("line-settings"));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("line settings"), 3000));
    EXPECT_TRUE(sim->meldungen(QStringLiteral("line settings")).last().startsWith(QStringLiteral("line settings 1200 ")));
    stumm.abort();
    QThread::msleep(200);

    NetzLeitung leitung;
    ASSERT_TRUE(Verbinden(leitung, ser2net->rfc2217Wert()));
    sim->befehl(QStringLiteral("line-settings"));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("line settings"), 3000, 2));
    EXPECT_EQ(sim->meldungen(QStringLiteral("line settings")).last(), QStringLiteral("line settings 9600 8N1"));

    // The server keeps its port for one client: a second one gets its own message.
    NetzLeitung zweite;
    QSignalSpy beendet(&zweite, &Leitung::oeffnungBeendet);
    ASSERT_TRUE(zweite.Oeffnen(QStringLiteral("COM1"), ser2net->rfc2217Wert()));
    ASSERT_TRUE(Warten([&] { return !beendet.isEmpty(); }));
    EXPECT_EQ(zweite.OeffnenFehler(), Leitung::Oeffnungsfehler::ServerBelegt) << zweite.FehlerText().toStdString();
    EXPECT_TRUE(leitung.IstOffen());
}

TEST_F(Ser2netE2E, KonfigurierenUeberRfc2217)
{
    sim->stoppen();
    ser2net->stoppen();
    // Each byte passes two more processes on its way (ser2net and its pty), and on a busy
    // machine either may hand a group on a few milliseconds late, which shortens the gap
    // after it as the device sees it. The slack allows that much and no more: groups sent
    // at 30 ms, or back to back, are still violations.
    sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--firmware"), QStringLiteral("2.00"),
                                                   QStringLiteral("--tolerance-ms"), QStringLiteral("8")});
    ASSERT_TRUE(sim->starten());
    ser2net = std::make_unique<Ser2netProzess>(sim->ptyPfad(), QStringLiteral("1200e72"));
    ASSERT_TRUE(ser2net->starten());

    WahlLeitung leitung;
    KonfigurationsAbbild abbild;
    StilleSequenzen s{leitung, abbild};
    ASSERT_TRUE(Verbinden(leitung, ser2net->rfc2217Wert()));
    ASSERT_TRUE(s.Lesen());
    ASSERT_EQ(abbild.AnzahlAnschluesse(), 8);

    abbild.BerechtigungSetzen(1, 3);
    abbild.MSNSetzen(2, QStringLiteral("0301234"));
    // A byte that is IAC on the wire: the server must get it doubled and pass it once.
    abbild.UmleitungsnummerSetzen(4, QStringLiteral("08912345"));
    abbild.EinheitenSetzen(3, 0xFF);
    s.vorgaben.einheiten = true;
    s.konfigurieren.OnSchreibenClick();
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("write charge units"), 10000));
    // The transfer's last pause, before the line is free for the read.
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.fuehrung.Frei(); }, 10000));
    const KonfigurationsAbbild gesendet = abbild;

    ASSERT_TRUE(s.Lesen());
    const auto bytes = [](const KonfigurationsAbbild& a, std::size_t beginn, std::size_t laenge) {
        return QByteArray(reinterpret_cast<const char*>(a.Daten().data() + beginn), qsizetype(laenge)).toHex();
    };
    // The base block's payload, every extension's record, the units.
    EXPECT_EQ(bytes(abbild, 1, 106), bytes(gesendet, 1, 106));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(bytes(abbild, 301 + std::size_t(k - 1) * abbild.SatzLaenge(), abbild.SatzLaenge()),
                  bytes(gesendet, 301 + std::size_t(k - 1) * gesendet.SatzLaenge(), gesendet.SatzLaenge()))
            << "extension " << 20 + k;
    EXPECT_EQ(abbild.Berechtigung(1), 3);
    EXPECT_EQ(abbild.Umleitungsnummer(4), QStringLiteral("08912345"));
    EXPECT_EQ(abbild.Einheiten(3), 0xFF);
    EXPECT_EQ(sim->meldungen(QStringLiteral("write record")).size(), 8);
    EXPECT_TRUE(sim->meldungen(QStringLiteral("pacing violation")).isEmpty()) << sim->meldungen().join(u'\n').toStdString();
    EXPECT_TRUE(sim->meldungen(QStringLiteral("rejected")).isEmpty());
}

TEST_F(Ser2netE2E, AnrufImDiagnosemodusWirdProtokolliert)
{
    sim->stoppen();
    ser2net->stoppen();
    sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"),
                                                   QStringLiteral("12345678"), QStringLiteral("--call-scale"),
                                                   QStringLiteral("0.2")});
    ASSERT_TRUE(sim->starten());
    ser2net = std::make_unique<Ser2netProzess>(sim->ptyPfad());
    ASSERT_TRUE(ser2net->starten());
    ProgrammStarten(ser2net->rfc2217Wert(), QStringLiteral("Freischaltcode=12345678\n"), {QStringLiteral("DIAGNOSE")});
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 10000));
    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 15000, 2)) << "charges read after the call";
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 5000, 2)) << "diagnostic mode again after that read";

    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(Warten([&] { return log.exists() && log.size() > 0; }, 3000));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = log.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[4].mid(19, 10), QByteArray("        23"));
    EXPECT_EQ(zeilen[4].right(24).left(6), QByteArray("     3")) << zeilen[4].toStdString();
}

TEST_F(Ser2netE2E, WinquarnctlUndAufzeichnenNehmenNetzwerkportsWieDasFenster)
{
    sim->stoppen();
    ser2net->stoppen();
    sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"),
                                                   QStringLiteral("12345678"), QStringLiteral("--call-scale"),
                                                   QStringLiteral("0.2")});
    ASSERT_TRUE(sim->starten());
    ser2net = std::make_unique<Ser2netProzess>(sim->ptyPfad());
    ASSERT_TRUE(ser2net->starten());
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\n[Schnittstellen]\nCOM1=%1\n")
                         .arg(ser2net->rohWert()));
    QProcess ctl;
    ctl.setProcessEnvironment(OhneSitzung());
    ctl.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("gebuehren")});
    ASSERT_TRUE(ctl.waitForFinished(20000));
    EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    EXPECT_TRUE(ctl.readAllStandardOutput().contains("Einheiten"));

    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\n[Schnittstellen]\nCOM1=%1\n")
                         .arg(ser2net->rfc2217Wert()));
    QProcess recorder;
    recorder.setProcessEnvironment(OhneSitzung());
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("aufzeichnen"), QStringLiteral("--json")});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    QStringList ereignisse;
    const auto gesehen = [&](const QString& art) {
        while (recorder.canReadLine())
            ereignisse << QJsonDocument::fromJson(recorder.readLine()).object()[QStringLiteral("ereignis")].toString();
        return ereignisse.contains(art);
    };
    ASSERT_TRUE(Warten([&] { return gesehen(QStringLiteral("bereit")); }, 15000)) << ereignisse.join(u' ').toStdString();
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 5000));
    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
    EXPECT_TRUE(Warten([&] { return gesehen(QStringLiteral("anruf_ende")); }, 20000)) << ereignisse.join(u' ').toStdString();
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(10000));
    EXPECT_EQ(recorder.exitCode(), 0);
    EXPECT_TRUE(sim->warteAufMeldung(QStringLiteral("diag off"), 3000)) << "diagnostic mode left on the way out";
}

// The window itself, so that its status line can be read: ser2net goes away in the
// middle of a read and comes back.
class Ser2netFenster : public FensterFixture
{
protected:
    void SetUp() override
    {
        if (Ser2netFehlt())
            GTEST_SKIP() << "ser2net is not installed";
        ASSERT_TRUE(sim.starten());
        ser2net = std::make_unique<Ser2netProzess>(sim.ptyPfad());
        ASSERT_TRUE(ser2net->starten());
    }

    // The answers come late enough for ser2net to be stopped in between.
    SimProzess sim{{QStringLiteral("--turnaround-ms"), QStringLiteral("400")}};
    std::unique_ptr<Ser2netProzess> ser2net;
};

TEST_F(Ser2netFenster, Ser2netGestopptWaehrendDesLesensMeldetDenVerlustUndDieWiederholungLiestNachDemNeustart)
{
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(ser2net->rfc2217Wert()));
    OhneLeitungBauen();
    fenster->Takt().SekundenTimer().stop();
    Oeffnen();
    ASSERT_TRUE(Warten([&] { return sim.meldungen(QStringLiteral("read base")).size() == 1; }));
    ser2net->stoppen();
    const QString verloren = StatusText(MeldungNetzUnterbrochen, ArtFehler,
                                        ser2net->rfc2217Wert().mid(QStringLiteral("rfc2217://").size()));
    ASSERT_TRUE(Warten([&] { return Meldetext() == verloren; })) << Meldetext().toStdString();
    EXPECT_FALSE(fenster->Communication().IstOffen());

    ASSERT_TRUE(ser2net->starten());
    // The read misses its answer; its retry connects anew, waits for the connection and
    // reads the whole device. The window stays usable meanwhile.
    // The clock runs fast up to the retry, and stands while the device answers it.
    const auto wiederholt = [&] { return sim.meldungen(QStringLiteral("read base")).size() == 2; };
    for (int i = 0; i < 60 && !wiederholt(); ++i) {
        Ticks(1);
        Warten(wiederholt, 100);
    }
    ASSERT_TRUE(wiederholt()) << Meldetext().toStdString();
    ASSERT_TRUE(Warten([&] { return sim.meldungen(QStringLiteral("read charge")).size() == 1; }, 15000))
        << Meldetext().toStdString() << sim.meldungen().join(u'\n').toStdString();
    EXPECT_TRUE(fenster->Communication().IstOffen());
    ASSERT_TRUE(Warten([&] { return LesenFrei(); }, 5000)) << Meldetext().toStdString();

    // And the next read, as the user asks for it.
    fenster->Lesen().Starten();
    ASSERT_TRUE(Warten([&] { return sim.meldungen(QStringLiteral("read charge")).size() == 2; }, 15000))
        << sim.meldungen().join(u'\n').toStdString();
}

TEST_F(Ser2netFenster, ServerWeistDenZweitenClientAbDasFensterNenntEsUndLiestSobaldErFreiIst)
{
    NetzLeitung andere;
    ASSERT_TRUE(Verbinden(andere, ser2net->rfc2217Wert()));
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(ser2net->rfc2217Wert()));
    OhneLeitungBauen();
    fenster->Takt().SekundenTimer().stop();
    Oeffnen();
    const QString belegt = StatusText(MeldungNetzBelegt, ArtFehler,
                                      ser2net->rfc2217Wert().mid(QStringLiteral("rfc2217://").size()));
    ASSERT_TRUE(Warten([&] { return Meldetext() == belegt; })) << Meldetext().toStdString();
    EXPECT_TRUE(sim.meldungen(QStringLiteral("read ")).isEmpty());
    EXPECT_TRUE(andere.IstOffen()) << "the server kept its port with the first client";

    // Once the other program lets go, the next job opens the port again.
    andere.Schliessen();
    ASSERT_TRUE(LesenFrei()) << Meldetext().toStdString();
    // ser2net closes the device behind the connection before it takes the next client:
    // until then it turns the window away as before.
    for (int i = 0; i < 25 && sim.meldungen(QStringLiteral("read base")).isEmpty(); ++i) {
        fenster->Lesen().Starten();
        Warten([&] { return !sim.meldungen(QStringLiteral("read base")).isEmpty(); }, 200);
    }
    ASSERT_TRUE(Warten([&] { return sim.meldungen(QStringLiteral("read charge")).size() == 1; }, 15000))
        << Meldetext().toStdString();
    EXPECT_TRUE(fenster->Communication().IstOffen());
}

} // namespace
