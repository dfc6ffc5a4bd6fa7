/*
 * Checks how the lock files of serial ports are read, named and cleared away when their owner is
 * gone. SperrProzess takes the process id from the content, SperrdateiPfad derives the file name
 * from the device, and FremdeSperrePruefen decides whether the file stays. The first fixture works
 * on a file in a temporary directory; the second puts it where the port looks for it and opens a
 * pseudo-terminal through SerielleSchnittstelle. A process that runs and one that has ended play
 * the foreign owners.
 */
#include "PseudoTerminal.h"
#include "link/OeffnungsMeldung.h"
#include "link/Schnittstellensperre.h"
#include "link/SerielleSchnittstelle.h"
#include "resources/Meldungen.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(SperrProzess, DieFormateDerProgrammeDieSperrdateienSchreiben)
{
    // The id is the first word of the content, with blanks before it and anything after it
    // ignored: "      4711 minicom root" gives 4711. That word must be a positive number as a
    // whole, so 47x11 gives 0 and not 47. A result of 0 means that no process is named.
    const std::pair<QByteArray, qint64> faelle[] = {
        {"4711\nwinquarn\nvm\n3d12\n1980\n", 4711}, // Qt
        {"      4711\n", 4711},                   // UUCP
        {"      4711 minicom root\n", 4711},      // minicom
        {"4711", 4711},
        {"", 0},
        {"\n", 0},
        {"0\n", 0},
        {"-4711\n", 0},
        {"47x11\n", 0},
        {QByteArray("\x67\x12\0\0", 4), 0}, // a binary id is none this program reads
    };
    for (const auto& [inhalt, prozess] : faelle)
        EXPECT_EQ(SperrProzess(inhalt), prozess) << inhalt.toStdString();
}

TEST(SperrdateiPfad, WieQSerialPortSieBenennt)
{
    // The path need not exist, as only the name is derived. The part after /dev/ is used, with
    // slashes turned into underscores: pts/7 becomes pts_7. A path outside /dev keeps its leading
    // slash as an underscore.
    const QString pfad = SperrdateiPfad(QStringLiteral("/dev/pts/7"));
    if (pfad.isEmpty())
        GTEST_SKIP() << "no lock directory is usable for this user";
    EXPECT_TRUE(pfad.endsWith(QStringLiteral("/LCK..pts_7"))) << pfad.toStdString();
    EXPECT_TRUE(SperrdateiPfad(QStringLiteral("/tmp/x/quarn-pty")).endsWith(QStringLiteral("/LCK.._tmp_x_quarn-pty")));
}

// A process id that ran and has ended.
qint64 Beendet()
{
    // The command true ends by itself at once. Waiting for its end matters, because a child that
    // has not been waited for still occupies its id. The result is 0 if it could not be started.
    QProcess p;
    p.start(QStringLiteral("true"), {});
    const qint64 id = p.waitForStarted(5000) ? p.processId() : 0;
    p.waitForFinished(5000);
    return id;
}

class FremdeSperre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Stands for a foreign program that is alive; 60 seconds is longer than a test needs, and
        // TearDown ends it early.
        schlaefer.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(schlaefer.waitForStarted(5000));
    }
    void TearDown() override
    {
        schlaefer.kill();
        schlaefer.waitForFinished(5000);
    }
    void Schreiben(const QByteArray& inhalt)
    {
        // Truncating matters in the loops, where a shorter content would otherwise keep the tail
        // of the one before. Leaving the function closes the file, so the content is on disk
        // before the check reads it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    QTemporaryDir dir;
    // Initialised from dir, which therefore has to be declared first.
    QString datei = dir.filePath(QStringLiteral("LCK..ttyUSB0"));
    QProcess schlaefer;
};

TEST_F(FremdeSperre, DieSperreEinesBeendetenProzessesWirdEntfernt)
{
    const qint64 tot = Beendet();
    ASSERT_GT(tot, 0);
    for (const QByteArray& inhalt : {QByteArray::number(tot) + "\nwinquarn\nvm\n",
                                     "      " + QByteArray::number(tot) + " minicom root\n"}) {
        // Written anew in each round, because the check before has removed the file.
        Schreiben(inhalt);
        const Sperrbefund befund = FremdeSperrePruefen(datei);
        // A removed lock reports neither an owner nor an error, so the caller may go on to open
        // the port.
        EXPECT_EQ(befund.prozess, 0);
        EXPECT_TRUE(befund.fehler.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(datei)) << inhalt.toStdString();
    }
}

// Whatever name the file gives: minicom writes none in Qt's place, and is no less running.
TEST_F(FremdeSperre, DieSperreEinesLaufendenProzessesBleibtUndNenntIhn)
{
    const QByteArray id = QByteArray::number(schlaefer.processId());
    for (const QByteArray& inhalt : {id + "\nwinquarn\nvm\n", "      " + id + "\n", "      " + id + " minicom root\n"}) {
        Schreiben(inhalt);
        EXPECT_EQ(FremdeSperrePruefen(datei).prozess, schlaefer.processId()) << inhalt.toStdString();
        EXPECT_TRUE(QFileInfo::exists(datei));
    }
}

// Qt keeps an flock on the file of an open port, also for a holder whose id means nothing here.
TEST_F(FremdeSperre, EineGehalteneSperreBleibt)
{
    const qint64 tot = Beendet();
    Schreiben(QByteArray::number(tot) + "\nwinquarn\nvm\n");
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // An flock belongs to this open file description, so it also stands against a second open of
    // the file within the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The named process has ended, yet the held lock outweighs that: the id is reported and the
    // file stays.
    EXPECT_EQ(FremdeSperrePruefen(datei).prozess, tot);
    ::close(fd);
    EXPECT_TRUE(QFileInfo::exists(datei));
}

TEST_F(FremdeSperre, OhneProzessOderVonDiesemBleibtSieQSerialPortUeberlassen)
{
    // No content, no readable id, and this process's own id: none of them names a foreign owner,
    // so the result is 0, but the file is not removed either.
    for (const QByteArray& inhalt : {QByteArray(), QByteArray("Unsinn\n"), QByteArray::number(qint64(::getpid())) + "\n"}) {
        Schreiben(inhalt);
        const Sperrbefund befund = FremdeSperrePruefen(datei);
        EXPECT_EQ(befund.prozess, 0);
        EXPECT_TRUE(befund.fehler.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(datei)) << inhalt.toStdString();
    }
    // A file that does not exist is the normal case of a free port.
    EXPECT_EQ(FremdeSperrePruefen(dir.filePath(QStringLiteral("fehlt"))).prozess, 0);
}

// The port itself, with its lock file where QSerialPort looks for it.
class SperrdateiDesGeraets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.gueltig());
        sperre = SperrdateiPfad(pty.geraetePfad());
        if (sperre.isEmpty())
            GTEST_SKIP() << "no lock directory is usable for this user";
    }
    void TearDown() override
    {
        // An open port still needs its lock file, so it is removed only when the port is closed.
        // The path is empty if SetUp skipped the test, as TearDown runs even then.
        if (!sperre.isEmpty() && !port.IstOffen())
            QFile::remove(sperre);
    }
    void Schreiben(const QByteArray& inhalt)
    {
        QFile f(sperre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    // Declared before port and so destroyed after it: the device is still there when the port
    // goes.
    PseudoTerminal pty;
    QString sperre;
    SerielleSchnittstelle port;
};

TEST_F(SperrdateiDesGeraets, EinBeendeterProzessHaeltDenAnschlussNicht)
{
    // The lock of the ended process has to be cleared on the way, without help from the caller.
    Schreiben("      " + QByteArray::number(Beendet()) + "\n");
    EXPECT_TRUE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad())) << port.FehlerText().toStdString();
}

TEST_F(SperrdateiDesGeraets, EinLaufenderProzessHaeltIhnUndWirdGenannt)
{
    QProcess schlaefer;
    schlaefer.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(schlaefer.waitForStarted(5000));
    Schreiben("      " + QByteArray::number(schlaefer.processId()) + " minicom root\n");
    EXPECT_FALSE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    EXPECT_EQ(port.OeffnenFehler(), Leitung::Oeffnungsfehler::Belegt);
    EXPECT_EQ(port.SperrenderProzess(), schlaefer.processId());
    // The process id goes into the message as well, so the user learns which program to close.
    const OeffnungsMeldung m = OeffnungsMeldungFuer(port.OeffnenFehler(), QStringLiteral("COM1"), pty.geraetePfad(),
                                                    port.SperrenderProzess());
    EXPECT_EQ(Meldung(m.nummer, m.text),
              QStringLiteral("Schnittstelle COM1 (Prozess %1) wird von einem anderen Programm benutzt")
                  .arg(schlaefer.processId()));
    // From here on the same file names an ended process. Nobody deletes it; the next opening does
    // so itself and also resets the reported id to 0.
    schlaefer.kill();
    schlaefer.waitForFinished(5000);
    EXPECT_TRUE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad())) << port.FehlerText().toStdString();
    EXPECT_EQ(port.SperrenderProzess(), 0);
}

} // namespace
