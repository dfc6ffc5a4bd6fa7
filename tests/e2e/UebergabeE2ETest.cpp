/*
 * Runs the recorder, the window and a following client as real processes against a simulated
 * device, and checks that the port passes from one to the other without a call being lost or
 * logged twice. The simulator's log paces the test: it waits for the next "diag on" before it
 * acts, so each call falls into the turn of a known program. At the end the log file, the
 * simulator's line events and the follower's JSON lines are compared with the two calls made.
 */
#include "BusSitzung.h"
#include "EigenerBus.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// canReadLine() admits complete lines only, so a half-written one stays buffered for the next
// poll. bisher grows from poll to poll; a line that is no JSON object adds an empty object and
// still counts in its size.
QList<QJsonObject> JsonZeilen(QProcess& programm, QList<QJsonObject>& bisher)
{
    while (programm.canReadLine())
        bisher.append(QJsonDocument::fromJson(programm.readLine()).object());
    return bisher;
}

int Anzahl(const QList<QJsonObject>& ereignisse, const QString& art)
{
    int n = 0;
    for (const QJsonObject& e : ereignisse)
        n += e[QStringLiteral("ereignis")].toString() == art;
    return n;
}

// The k-th "msg" line of the simulator with exactly this text; -1 if there is none.
double Zeitpunkt(const SimProzess& sim, const QString& text, int k)
{
    // k counts from 1; the short circuit raises gefunden only on a line that matches in both kind
    // and text.
    int gefunden = 0;
    for (const SimLogZeile& z : sim.logZeilen())
        if (z.art == QLatin1String("msg") && z.text == text && ++gefunden == k)
            return z.ms;
    return -1;
}

// One line, two programs: the recorder holds the port; the window, started on the same
// session bus, asks for it and records on; when the window ends, the recorder takes the
// line back. A script follows the calls of both.
class UebergabeE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FehlendeBusWerkzeuge().isEmpty() || bus.adresse.isEmpty())
            GTEST_SKIP() << "no session bus of its own (dbus-daemon, dbus-run-session, gdbus)";
    }

    void TearDown() override
    {
        // GoogleTest comes here after a skip or a fatal failure too, so some of the three may
        // never have been started.
        for (QProcess* p : {&fenster, &recorder, &folger})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // A failed ASSERT leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. Standard error goes to the test's own, while standard output stays
    // readable for JsonZeilen.
    void Starten(QProcess& p, const QString& programm, const QStringList& argumente)
    {
        p.setProcessEnvironment(bus.Umgebung());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, argumente);
        ASSERT_TRUE(p.waitForStarted(5000));
    }

    // Members are destroyed in reverse order: the processes go before the bus and the home.
    TestHeim heim;
    EigenerBus bus;
    QProcess recorder;
    QProcess fenster;
    QProcess folger;
};

TEST_F(UebergabeE2E, DasFensterUebernimmtDieLeitungUndGibtSieZurueck)
{
    const QString link = heim.pfad() + QStringLiteral("/quarn");
    SimProzess sim({QStringLiteral("--fast"), QStringLiteral("--freischaltcode"), QStringLiteral("12345678"),
                    QStringLiteral("--call-scale"), QStringLiteral("0.2"), QStringLiteral("--link"), link});
    ASSERT_TRUE(sim.starten());
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\nKosten=0,12\n"
                                    "[Schnittstellen]\nCOM1=%1\n")
                         .arg(link));
    const QString diagEin = QStringLiteral("diag on");
    const QString diagAus = QStringLiteral("diag off");

    ASSERT_NO_FATAL_FAILURE(Starten(recorder, QStringLiteral(WINQUARNCTL_BIN),
                                    {QStringLiteral("aufzeichnen"), QStringLiteral("--json")}));
    ASSERT_TRUE(sim.warteAufMeldung(diagEin, 15000, 1)) << "the recorder records";
    ASSERT_NO_FATAL_FAILURE(Starten(folger, QStringLiteral(WINQUARNCTL_BIN),
                                    {QStringLiteral("anrufe"), QStringLiteral("--folgen"), QStringLiteral("--json")}));
    // Passes when a full second goes by with the follower still running.
    EXPECT_FALSE(WarteAuf([this] { return folger.state() != QProcess::Running; }, 1000)) << "it listens";

    ASSERT_NO_FATAL_FAILURE(Starten(fenster, QStringLiteral(WINQUARN_BIN), {}));
    ASSERT_TRUE(sim.warteAufMeldung(diagEin, 20000, 2)) << "the window read and records on";
    EXPECT_EQ(sim.meldungen(QStringLiteral("read base")).size(), 2);
    sim.befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
    // The window leaves and re-enters diag mode to read the charges, so this third "diag on" must
    // come before it is ended.
    ASSERT_TRUE(sim.warteAufMeldung(diagEin, 20000, 3)) << "the window read the call's charges";

    fenster.terminate();
    ASSERT_TRUE(fenster.waitForFinished(20000));
    ASSERT_TRUE(sim.warteAufMeldung(diagEin, 20000, 4)) << "the recorder took the line back";
    sim.befehl(QStringLiteral("call 24 0892 units 2 talk 1"));
    QList<QJsonObject> vomRecorder;
    ASSERT_TRUE(WarteAuf([&] { return Anzahl(JsonZeilen(recorder, vomRecorder), QStringLiteral("anruf_ende")) >= 1; },
                         20000));

    // Both calls once each in the log, each with its own units.
    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Four lines are skipped and two must remain. A line break at the very end would add an empty
    // third piece, so the size also fixes how the log ends.
    const QList<QByteArray> zeilen = log.readAll().split('\n').mid(4);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].mid(19, 10).trimmed(), QByteArray("23"));
    // The units are counted from the end of the line: the first 6 of its last 24 characters, after
    // trimming.
    EXPECT_EQ(zeilen[0].trimmed().right(24).left(6).trimmed(), QByteArray("3"));
    EXPECT_EQ(zeilen[1].mid(19, 10).trimmed(), QByteArray("24"));
    EXPECT_EQ(zeilen[1].trimmed().right(24).left(6).trimmed(), QByteArray("2"));

    // The port was never opened twice at once: each opening follows a closing.
    QStringList linie;
    for (const SimLogZeile& z : sim.logZeilen())
        if (z.art == QLatin1String("line"))
            linie.append(z.text);
    // The last opening has no closing, since the recorder still holds the port.
    EXPECT_EQ(linie, (QStringList{QStringLiteral("opened"), QStringLiteral("closed"), QStringLiteral("opened"),
                                  QStringLiteral("closed"), QStringLiteral("opened")}));
    EXPECT_EQ(sim.meldungen(QStringLiteral("rejected")).size(), 0);

    // The script saw the window's call and the recorder's.
    QList<QJsonObject> gefolgt;
    ASSERT_TRUE(WarteAuf([&] { return Anzahl(JsonZeilen(folger, gefolgt), QStringLiteral("anruf_ende")) >= 2; }, 5000));
    // Nothing was read from the follower before, so this is its whole output: two lines for each
    // call, with the extension checked in the second.
    EXPECT_EQ(gefolgt.size(), 4);
    EXPECT_EQ(gefolgt[1][QStringLiteral("nebenstelle")].toInt(), 23);
    EXPECT_EQ(gefolgt[3][QStringLiteral("nebenstelle")].toInt(), 24);

    // Recording stopped while the line changed hands: recorder off to window on, and back.
    const double hin = Zeitpunkt(sim, diagEin, 2) - Zeitpunkt(sim, diagAus, 1);
    // The first "diag off" is the recorder's, the second the window's for reading charges, the
    // third the window's at its end.
    const double zurueck = Zeitpunkt(sim, diagEin, 4) - Zeitpunkt(sim, diagAus, 3);
    std::printf("handover gap: %.0f ms to the window, %.0f ms back to the recorder\n", hin, zurueck);
    EXPECT_GT(hin, 0);
    EXPECT_GT(zurueck, 0);
}

} // namespace
