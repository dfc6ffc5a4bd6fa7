/*
 * Runs winquarnctl as a recorder against the simulator and checks what it leaves behind: JSON
 * events on its output, the call log and the statistics file, notices to the service manager and
 * the mode of the device. The fixture writes settings that point to a link, the simulator puts its
 * pty behind that link, and the recorder opens it. Events pile up in one list for the whole test,
 * so waits name totals since the recorder started. One test follows overlapping calls through to
 * an orderly stop, the other takes the simulator away and brings it back.
 */
#include "ProgrammLauf.h"
#include "SimProzess.h"
#include "StatistikKopf.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Tests the condition before the clock, so something already true succeeds even with no time left.
// Events are processed between tries because the output of a QProcess arrives through them.
bool Warten(const std::function<bool()>& bedingung, int ms)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// A file that is missing or cannot be opened reads as empty, which then fails the checks on its
// content.
QByteArray DateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The socket systemd gives a Type=notify service, in the test's hands.
class Meldesocket
{
public:
    explicit Meldesocket(const QString& pfad) : pfad_(pfad.toLocal8Bit())
    {
        // Non-blocking, so that Gelesen returns when nothing is waiting; close-on-exec keeps the
        // recorder from inheriting the descriptor.
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        if (fd_ < 0 || std::size_t(pfad_.size()) >= sizeof(adresse.sun_path))
            return;
        std::copy(pfad_.begin(), pfad_.end(), adresse.sun_path);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) != 0) {
            ::close(fd_);
            // Makes Bereit() report the failure and keeps the destructor from closing the
            // descriptor a second time.
            fd_ = -1;
        }
    }
    ~Meldesocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Bereit() const { return fd_ >= 0; }
    // Every message that has come so far.
    QByteArray Gelesen()
    {
        char puffer[4096];
        // Each recv takes one datagram and the added newline keeps neighbours apart. With the
        // queue empty recv gives -1 and the loop ends; earlier messages stay in gelesen_, so
        // asking repeatedly loses nothing.
        for (ssize_t n; (n = ::recv(fd_, puffer, sizeof(puffer), 0)) > 0;)
            gelesen_ += QByteArray(puffer, n) + '\n';
        return gelesen_;
    }

private:
    QByteArray pfad_;
    int fd_ = -1;
    QByteArray gelesen_;
};

// winquarnctl aufzeichnen --json against quarn-sim, as a user service runs it: no session
// bus, no display. The simulator's pty is reached through a link, as a udev name would
// reach an adapter, so that a simulator started anew is the same port.
class AufzeichnenE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link = heim.pfad() + QStringLiteral("/quarn");
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\nKosten=0,12\n"
                                        "[Schnittstellen]\nCOM1=%1\n")
                             .arg(link));
    }

    void TearDown() override
    {
        if (recorder.state() != QProcess::NotRunning) {
            recorder.kill();
            recorder.waitForFinished(5000);
        }
    }

    std::unique_ptr<SimProzess> SimStarten()
    {
        // The code has to match Freischaltcode in the INI file from SetUp, and the link the COM1
        // entry there.
        auto sim = std::make_unique<SimProzess>(
            QStringList{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"), QStringLiteral("12345678"),
                        QStringLiteral("--call-scale"), QStringLiteral("0.2"), QStringLiteral("--link"), link});
        // Not ASSERT_TRUE, which returns without a value and so does not compile in a function
        // with a result.
        EXPECT_TRUE(sim->starten());
        return sim;
    }

    void RecorderStarten(const QString& meldesocket = {})
    {
        QProcessEnvironment umgebung = OhneSitzung();
        if (!meldesocket.isEmpty())
            umgebung.insert(QStringLiteral("NOTIFY_SOCKET"), meldesocket);
        recorder.setProcessEnvironment(umgebung);
        recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        recorder.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("aufzeichnen"), QStringLiteral("--json")});
        ASSERT_TRUE(recorder.waitForStarted(5000));
    }

    // The events printed so far.
    const QList<QJsonObject>& Ereignisse()
    {
        // Takes complete lines only; a half-written one stays in the process buffer for the next
        // call. Each line is parsed once and kept.
        while (recorder.canReadLine()) {
            const QByteArray zeile = recorder.readLine();
            QJsonParseError fehler;
            const QJsonDocument json = QJsonDocument::fromJson(zeile, &fehler);
            EXPECT_EQ(fehler.error, QJsonParseError::NoError) << zeile.toStdString();
            ereignisse.append(json.object());
        }
        return ereignisse;
    }

    QList<QJsonObject> Ereignisse(const QString& art)
    {
        QList<QJsonObject> gefunden;
        for (const QJsonObject& e : Ereignisse())
            if (e[QStringLiteral("ereignis")].toString() == art)
                gefunden.append(e);
        return gefunden;
    }

    // anzahl is the total since the recorder started, not the number still to come: after one
    // "bereit", the next is awaited with 2.
    bool WarteAufEreignis(const QString& art, int anzahl, int ms)
    {
        return Warten([&] { return Ereignisse(art).size() >= anzahl; }, ms);
    }

    TestHeim heim;
    QString link;
    QProcess recorder;
    QList<QJsonObject> ereignisse;
};

TEST_F(AufzeichnenE2E, DreiAnrufeZweiDavonZugleichWerdenAufgezeichnetUndAbgerechnet)
{
    std::unique_ptr<SimProzess> sim = SimStarten();
    // Bound before the recorder starts, or its READY=1 would find no socket.
    Meldesocket systemd(heim.pfad() + QStringLiteral("/notify"));
    ASSERT_TRUE(systemd.Bereit());
    ASSERT_NO_FATAL_FAILURE(RecorderStarten(heim.pfad() + QStringLiteral("/notify")));
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("bereit"), 1, 15000));
    ASSERT_TRUE(Warten([&] { return systemd.Gelesen().contains("READY=1"); }, 2000)) << "systemd hears it is ready";
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 5000));

    // 23 talks on while 25 calls and hangs up; 24 calls after both.
    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 8"));
    sim->befehl(QStringLiteral("call 25 01712345 units 5 talk 1"));
    // Both overlapping calls must be over before 24 dials, which fixes the order of the three
    // ends.
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("anruf_ende"), 2, 40000));
    sim->befehl(QStringLiteral("call 24 030123 units 2 talk 1"));
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("anruf_ende"), 3, 30000));
    // Four in all since the simulator started: the one awaited before the calls and three more.
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 10000, 4)) << "back in diagnostic mode";
    EXPECT_EQ(sim->meldungen(QStringLiteral("rejected")).size(), 0);

    const QList<QJsonObject> beginn = Ereignisse(QStringLiteral("anruf_beginn"));
    ASSERT_EQ(beginn.size(), 3);
    struct Erwartet
    {
        int nebenstelle;
        int einheiten;
        double kosten;
        QString zielart;
    };
    // In order of ending, not of beginning: 25 talks for 1 and finishes before 23, which talks for
    // 8. Costs are units times 0,12, so 5 units make 0.60.
    const Erwartet erwartet[] = {{25, 5, 0.60, QStringLiteral("Mobil")},
                                 {23, 3, 0.36, QStringLiteral("Fern")},
                                 {24, 2, 0.24, QStringLiteral("Fern")}};
    const QList<QJsonObject> ende = Ereignisse(QStringLiteral("anruf_ende"));
    ASSERT_EQ(ende.size(), 3);
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        const QJsonObject& e = ende[qsizetype(i)];
        EXPECT_EQ(e[QStringLiteral("nebenstelle")].toInt(), erwartet[i].nebenstelle) << i;
        EXPECT_EQ(e[QStringLiteral("einheiten")].toInt(), erwartet[i].einheiten) << i;
        EXPECT_DOUBLE_EQ(e[QStringLiteral("kosten")].toDouble(), erwartet[i].kosten) << i;
        EXPECT_EQ(e[QStringLiteral("zielart")].toString(), erwartet[i].zielart) << i;
        EXPECT_GE(e[QStringLiteral("dauer_s")].toInt(), 1) << i;
    }
    // The long call began first and ended last, its duration taken from its own start.
    EXPECT_EQ(ende[1][QStringLiteral("zeit")], beginn[0][QStringLiteral("zeit")]);
    EXPECT_GE(ende[1][QStringLiteral("dauer_s")].toInt(), 8);

    // Seven pieces also mean that the file does not end in a newline, which would add an empty
    // eighth. trimmed() drops a carriage return before the length is measured.
    const QList<QByteArray> zeilen = DateiLesen(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log")).split('\n');
    int vollstaendig = 0;
    for (const QByteArray& zeile : zeilen.mid(4))
        vollstaendig += zeile.trimmed().size() >= 109;
    EXPECT_EQ(zeilen.size(), 7) << "the four lines of the header and three record lines";
    EXPECT_EQ(vollstaendig, 3);
    const QByteArray statistik = DateiLesen(heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat"));
    EXPECT_TRUE(statistik.startsWith(kStatistikKopf));
    EXPECT_GT(statistik.size(), kStatistikKopf.size()) << "a row of the day";

    // Sends SIGTERM, so the recorder can finish by itself; the checks below need that, as a killed
    // process would neither exit normally nor switch the device back.
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(20000));
    EXPECT_EQ(recorder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(recorder.exitCode(), 0);
    EXPECT_EQ(sim->meldungen().last(), QStringLiteral("diag off")) << "the device left in normal mode";
    // Datagrams stay queued in the test's socket, so the notice can still be read after its sender
    // has ended.
    EXPECT_TRUE(systemd.Gelesen().contains("STOPPING=1"));
}

TEST_F(AufzeichnenE2E, NachDemWegfallDerAnlageEinFehlerUndDannWeiter)
{
    std::unique_ptr<SimProzess> sim = SimStarten();
    ASSERT_NO_FATAL_FAILURE(RecorderStarten());
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("bereit"), 1, 15000));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 5000));

    sim->stoppen();
    sim.reset();
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("fehler"), 1, 25000));
    // A few attempts on the missing port report nothing more.
    EXPECT_FALSE(WarteAufEreignis(QStringLiteral("fehler"), 2, 12000));

    // A new object with a new log: its "diag on" is counted from zero again, while the recorder's
    // "bereit" goes on to 2.
    sim = SimStarten();
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("bereit"), 2, 25000)) << "the device read again";
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 5000));
    sim->befehl(QStringLiteral("call 22 0891 units 4 talk 1"));
    ASSERT_TRUE(WarteAufEreignis(QStringLiteral("anruf_ende"), 1, 30000));
    EXPECT_EQ(Ereignisse(QStringLiteral("anruf_ende"))[0][QStringLiteral("einheiten")].toInt(), 4);
    // Still one after the recovery: the whole outage counts as a single error.
    EXPECT_EQ(Ereignisse(QStringLiteral("fehler")).size(), 1);
    EXPECT_EQ(recorder.state(), QProcess::Running);
}

} // namespace
