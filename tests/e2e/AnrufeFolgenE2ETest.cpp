/*
 * Checks how winquarnctl follows the calls of a running window from outside, by its JSON output
 * and its exit code. The chain is simulator, window, session bus, follower: a call typed into the
 * simulator has to come out at the far end as a line for its beginning and one for its end. Each
 * link must be up before the next starts, and the test waits for it. Exit code 4 is expected both
 * when there was no window to begin with and when it goes away.
 */
#include "BusSitzung.h"
#include "ProgrammLauf.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

namespace {

// The JSON objects winquarnctl has printed so far, one per line.
QList<QJsonObject> JsonZeilen(const QByteArray& ausgabe)
{
    QList<QJsonObject> objekte;
    // Output that ends in a newline leaves an empty last piece, which is skipped. A line that does
    // not parse still counts, as an empty object, and shows up in the size check.
    for (const QByteArray& zeile : ausgabe.split('\n'))
        if (!zeile.isEmpty())
            objekte.append(QJsonDocument::fromJson(zeile).object());
    return objekte;
}

TEST(AnrufeFolgen, OhneFensterUndAufzeichnungEndetEsMitVier)
{
    const Programmergebnis ohneBus =
        ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("anrufe"), QStringLiteral("--folgen")},
                           OhneSitzung());
    EXPECT_EQ(ohneBus.code, 4) << ohneBus.meldungen.toStdString();
    EXPECT_TRUE(ohneBus.meldungen.contains(QStringLiteral("aufzeichnen"))) << ohneBus.meldungen.toStdString();
}

// The window with "DIAGNOSE" on a bus of its own against quarn-sim; winquarnctl follows its
// calls as a script in the same session would.
class AnrufeFolgenE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList fehlend = FehlendeBusWerkzeuge();
        if (!fehlend.isEmpty())
            GTEST_SKIP() << fehlend.join(u' ').toStdString() << " not installed";
    }

    void TearDown() override
    {
        // Also runs after a skip in SetUp, when the follower was never started. The follower goes
        // before the bus it listens on.
        if (folger.state() != QProcess::NotRunning) {
            folger.kill();
            folger.waitForFinished(3000);
        }
        bus.Beenden();
    }

    // Declared first because it sets the environment variables the later processes inherit, and
    // destroyed last, when they no longer need its directories.
    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    BusSitzung bus;
    QProcess folger;
};

TEST_F(AnrufeFolgenE2E, ZeigtBeginnUndEndeDerAnrufeDesFensters)
{
    sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast"), QStringLiteral("--call-scale"),
                                                   QStringLiteral("0.2")});
    ASSERT_TRUE(sim->starten());
    // The pty path is known only once the simulator is up, and the window needs it in its
    // settings, so this stands between the two starts.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nKosten=0,12\n[Schnittstellen]\nCOM1=%1\n")
                         .arg(sim->ptyPfad()));
    ASSERT_NO_FATAL_FAILURE(bus.Starten({QStringLiteral("DIAGNOSE")}));
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("diag on"), 15000));

    folger.setProcessEnvironment(bus.Umgebung());
    folger.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    folger.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("anrufe"), QStringLiteral("--folgen"),
                                                   QStringLiteral("--json")});
    ASSERT_TRUE(folger.waitForStarted(5000));
    // Until its match rules are on the bus: a second of nothing.
    EXPECT_FALSE(WarteAuf([this] { return folger.state() != QProcess::Running; }, 1000));

    sim->befehl(QStringLiteral("call 23 0891234 units 3 talk 1"));
    QByteArray ausgabe;
    // Output arrives in pieces of any size; counting newlines makes sure both lines are complete
    // before they are parsed.
    ASSERT_TRUE(WarteAuf([&] {
        ausgabe += folger.readAllStandardOutput();
        return ausgabe.count('\n') >= 2;
    }, 20000)) << ausgabe.toStdString();
    const QList<QJsonObject> e = JsonZeilen(ausgabe);
    ASSERT_EQ(e.size(), 2) << ausgabe.toStdString();
    EXPECT_EQ(e[0][QStringLiteral("ereignis")].toString(), QStringLiteral("anruf_beginn"));
    EXPECT_EQ(e[0][QStringLiteral("nebenstelle")].toInt(), 23);
    EXPECT_TRUE(e[0][QStringLiteral("rufnummer")].toString().remove(u'-') == QStringLiteral("0891234"));
    EXPECT_EQ(e[0][QStringLiteral("zielart")].toString(), QStringLiteral("Fern"));
    EXPECT_EQ(e[1][QStringLiteral("ereignis")].toString(), QStringLiteral("anruf_ende"));
    EXPECT_EQ(e[1][QStringLiteral("zeit")], e[0][QStringLiteral("zeit")]) << "the same call";
    EXPECT_EQ(e[1][QStringLiteral("einheiten")].toInt(), 3);
    // 3 units at the 0,12 set in the INI file make 0.36.
    EXPECT_DOUBLE_EQ(e[1][QStringLiteral("kosten")].toDouble(), 0.36);
    EXPECT_GE(e[1][QStringLiteral("dauer_s")].toInt(), 1);

    // The window goes, and with it the last program that announces calls.
    bus.Beenden();
    ASSERT_TRUE(WarteAuf([this] { return folger.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(folger.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(folger.exitCode(), 4);
}

} // namespace
