#include "desktop/EinzigeInstanz.h"
#include "Dateirechte.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(EinzigeInstanz, ZweiteInstanzWecktDieErste)
{
    TestHeim heim;
    EinzigeInstanz erste(QStringLiteral("test"));
    ASSERT_FALSE(erste.DoIExist());
    QSignalSpy geweckt(&erste, &EinzigeInstanz::geweckt);

    {
        EinzigeInstanz zweite(QStringLiteral("test"));
        ASSERT_TRUE(zweite.DoIExist());
        zweite.ErsteInstanzWecken();
    }
    // The second instance is already destroyed here, so the wake-up has to arrive without its
    // sender.
    ASSERT_TRUE(geweckt.wait(5000));

    // Another name is another program: no marker shared.
    EinzigeInstanz andere(QStringLiteral("anders"));
    EXPECT_FALSE(andere.DoIExist());
}

// Only the user may knock: the socket gives others no rights, and a sender that never
// ends its line is no wake-up.
TEST(EinzigeInstanz, SockelNurFuerDenBenutzer)
{
    TestHeim heim;
    EinzigeInstanz erste(QStringLiteral("test"));
    ASSERT_FALSE(erste.DoIExist());
    const QFileInfo sockel(heim.pfad() + QStringLiteral("/run/test.sock"));
    ASSERT_TRUE(sockel.exists());
    // Masks out the owner's bits; what remains must be empty, so neither group nor others may read
    // or write.
    EXPECT_EQ(sockel.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    QSignalSpy geweckt(&erste, &EinzigeInstanz::geweckt);
    QLocalSocket halb;
    halb.connectToServer(sockel.filePath());
    ASSERT_TRUE(halb.waitForConnected(1000));
    halb.write("WECK");
    halb.waitForBytesWritten(1000);
    halb.disconnectFromServer();
    // That nothing comes can only be shown by letting the time run out, so a passing run spends
    // the full 300 ms here.
    EXPECT_FALSE(geweckt.wait(300));
}

TEST(EinzigeInstanz, NachDemEndeDerErstenWirdDieNaechsteDieErste)
{
    TestHeim heim;
    auto erste = std::make_unique<EinzigeInstanz>(QStringLiteral("test"));
    ASSERT_FALSE(erste->DoIExist());
    // Ends the first instance while heim still stands, so that the next one meets the same runtime
    // directory.
    erste.reset();

    EinzigeInstanz naechste(QStringLiteral("test"));
    EXPECT_FALSE(naechste.DoIExist());
}

void SperrdateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// A crash while the lock file was written leaves it empty or cut short: it names no
// process, and nobody listens, so the next start takes it over.
TEST(EinzigeInstanz, SperrdateiOhneAngabenWirdUebernommen)
{
    const std::pair<const char*, QByteArray> faelle[] = {{"leer", {}}, {"abgebrochen", "\n"}, {"Unsinn", "\xFF\x01x\n"}};
    for (const auto& [name, inhalt] : faelle) {
        TestHeim heim;
        const QString sperre = heim.pfad() + QStringLiteral("/run/test.lock");
        SperrdateiSchreiben(sperre, inhalt);
        auto erste = std::make_unique<EinzigeInstanz>(QStringLiteral("test"));
        EXPECT_FALSE(erste->DoIExist()) << name;
        // Taken over for real: the next start finds it held.
        EinzigeInstanz zweite(QStringLiteral("test"));
        EXPECT_TRUE(zweite.DoIExist()) << name;
    }
}

TEST(EinzigeInstanz, UnlesbareSperrdateiWirdUebernommen)
{
    TestHeim heim;
    const QString sperre = heim.pfad() + QStringLiteral("/run/test.lock");
    SperrdateiSchreiben(sperre, QByteArrayLiteral("4711\nwinquarn\n"));
    ASSERT_TRUE(QFile::setPermissions(sperre, QFile::Permissions()));
    const DateirechteGelten rechte;
    if (!rechte.wirksam())
        GTEST_SKIP() << "file permissions cannot be enforced for this user";
    EinzigeInstanz erste(QStringLiteral("test"));
    EXPECT_FALSE(erste.DoIExist());
}

// An empty file may also be one another start has only just made: while someone listens
// on the socket, it stands.
TEST(EinzigeInstanz, LeereSperrdateiEinerLauschendenInstanzBleibt)
{
    TestHeim heim;
    const QString sperre = heim.pfad() + QStringLiteral("/run/test.lock");
    SperrdateiSchreiben(sperre, {});
    QLocalServer lauscher;
    ASSERT_TRUE(lauscher.listen(heim.pfad() + QStringLiteral("/run/test.sock")));
    EinzigeInstanz zweite(QStringLiteral("test"));
    EXPECT_TRUE(zweite.DoIExist());
    EXPECT_TRUE(QFileInfo::exists(sperre));
}

// Nor is it taken while its maker holds it, as QLockFile does from the moment it has made
// the file: a start that has only just begun, or one that took the file over first.
TEST(EinzigeInstanz, LeereSperrdateiDieJemandHaeltBleibt)
{
    TestHeim heim;
    const QString sperre = heim.pfad() + QStringLiteral("/run/test.lock");
    SperrdateiSchreiben(sperre, {});
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EinzigeInstanz zweite(QStringLiteral("test"));
    EXPECT_TRUE(zweite.DoIExist());
    EXPECT_TRUE(QFileInfo::exists(sperre));
    ::close(fd);
}

TEST(EinzigeInstanz, NameGiltProBenutzer)
{
    // The user id is part of the name: for uid 1000 it is "winquarn-1000".
    EXPECT_EQ(EinzigeInstanz::StandardName(), QStringLiteral("winquarn-%1").arg(::getuid()));
}

// The real program: a second start wakes the first and ends with 0; a first instance
// that was killed leaves nothing that blocks the next start.
class WinquarnProzesse : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so no child is left using the directory when TestHeim
    // removes it.
    void TearDown() override
    {
        for (auto& prozess : prozesse_) {
            if (prozess->state() != QProcess::NotRunning) {
                prozess->kill();
                prozess->waitForFinished(5000);
            }
        }
    }

    QProcess& Starten()
    {
        auto prozess = std::make_unique<QProcess>();
        // Taken at each start, after heim_ has set its variables, so the child gets the private
        // directories.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("winquarn.instanz.debug=true"));
        prozess->setProcessEnvironment(umgebung);
        // Qt writes its log output to stderr by default; merged, it can be read with readAll() in
        // ZweiterStartWeckt().
        prozess->setProcessChannelMode(QProcess::MergedChannels);
        prozess->start(QStringLiteral(WINQUARN_BIN), {QStringLiteral("ICON")});
        prozess->waitForStarted(10000);
        // The vector holds pointers, so a reference returned earlier stays valid when a later
        // start makes it grow.
        prozesse_.push_back(std::move(prozess));
        return *prozesse_.back();
    }

    QString Sockel() const
    {
        return heim_.pfad() + QStringLiteral("/run/") + EinzigeInstanz::StandardName() + QStringLiteral(".sock");
    }

    // A socket file alone may be left over; only a listening instance accepts.
    bool Lauscht(QProcess& prozess)
    {
        // Gives up early when the program has ended. Refused connections cost about 50 ms a round,
        // some 10 s in all; with the full connection time-out each round takes 150 ms, some 30 s.
        for (int i = 0; i < 200 && prozess.state() == QProcess::Running; ++i) {
            QLocalSocket probe;
            probe.connectToServer(Sockel());
            if (probe.waitForConnected(100))
                return true;
            // Runs the event loop meanwhile, which lets state() notice the end of the process.
            QTest::qWait(50);
        }
        return false;
    }

    bool ZweiterStartWeckt(QProcess& erste)
    {
        QProcess& zweite = Starten();
        EXPECT_TRUE(zweite.waitForFinished(15000));
        EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zweite.exitCode(), 0);
        QByteArray ausgabe;
        // The message may come in pieces or after the second program has ended, so the output is
        // collected over up to 200 waits of 50 ms.
        for (int i = 0; i < 200 && !ausgabe.contains("Weckruf empfangen"); ++i) {
            erste.waitForReadyRead(50);
            ausgabe += erste.readAll();
        }
        return ausgabe.contains("Weckruf empfangen");
    }

    // Declared before the processes: its variables are set before any start, and it is destroyed
    // after them.
    TestHeim heim_;
    std::vector<std::unique_ptr<QProcess>> prozesse_;
};

TEST_F(WinquarnProzesse, ZweiterStartWecktDieErsteUndEndetMitNull)
{
    QProcess& erste = Starten();
    // Without this wait the second start could come before the first has its socket and find
    // nobody to wake.
    ASSERT_TRUE(Lauscht(erste));
    EXPECT_TRUE(ZweiterStartWeckt(erste));
    EXPECT_EQ(erste.state(), QProcess::Running);
}

TEST_F(WinquarnProzesse, NachAbsturzDerErstenWirdDerNaechsteStartDieErste)
{
    QProcess& erste = Starten();
    ASSERT_TRUE(Lauscht(erste));
    ::kill(static_cast<pid_t>(erste.processId()), SIGKILL);
    // SIGKILL gives the program no chance to clean up. Waiting for its end makes sure the next
    // start does not meet it still alive.
    ASSERT_TRUE(erste.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(Sockel())); // left behind, like the lock file

    QProcess& neue = Starten();
    ASSERT_TRUE(Lauscht(neue));
    // It stays running and is the one a later start wakes.
    EXPECT_TRUE(ZweiterStartWeckt(neue));
    EXPECT_EQ(neue.state(), QProcess::Running);
}

TEST_F(WinquarnProzesse, LeereSperrdateiHaeltDenStartNichtAuf)
{
    QFile sperre(heim_.pfad() + QStringLiteral("/run/") + EinzigeInstanz::StandardName() + QStringLiteral(".lock"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    QProcess& erste = Starten();
    ASSERT_TRUE(Lauscht(erste));
    EXPECT_TRUE(ZweiterStartWeckt(erste));
}

} // namespace
