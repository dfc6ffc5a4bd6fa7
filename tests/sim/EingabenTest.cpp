#include "SimVerbindung.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// from_chars reads "nan" and "inf" as numbers; as a talk time they would become an
// undefined conversion to the clock's integer.
TEST(SimEingaben, NichtEndlicheGespraechsdauerIstUnverstaendlich)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    for (const char* zeile : {"call 21 0891 talk nan", "call 22 0891 talk inf", "intern 21 22 talk nan"})
        s.sim.befehl(QString::fromLatin1(zeile));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("command not understood"), 3000, 3));
    EXPECT_TRUE(s.sim.laeuft());
}

// Any blank between delay and command separates them, as between the other words.
TEST(SimEingaben, SkriptMitSeitenvorschubNachDerVerzoegerung)
{
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QStringLiteral("skript")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("0\fm\n10\vunits 21 5\n");
    datei.close();
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--script"), datei.fileName()});
    ASSERT_TRUE(s.bereit());
    EXPECT_TRUE(s.sim.warteAufMeldung(QStringLiteral("units 21 +5"), 3000));
    EXPECT_TRUE(s.sim.laeuft());
}

struct Aufruf
{
    QStringList optionen;
    QByteArray skript; // written to a file and given with --script when not empty
};

class SimStartWerte : public ::testing::TestWithParam<Aufruf>
{
};

// Durations that are no number or would overflow the clock stop the start with an error.
TEST_P(SimStartWerte, WerdenAbgewiesen)
{
    QTemporaryDir ordner;
    QStringList argumente = GetParam().optionen;
    if (!GetParam().skript.isEmpty()) {
        QFile datei(ordner.filePath(QStringLiteral("skript")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(GetParam().skript);
        argumente << QStringLiteral("--script") << datei.fileName();
    }
    QProcess sim;
    sim.start(QStringLiteral(QUARN_SIM_BIN), QStringList{QStringLiteral("--fast")} + argumente);
    ASSERT_TRUE(sim.waitForStarted(5000));
    const bool beendet = sim.waitForFinished(5000);
    if (!beendet) {
        sim.kill();
        sim.waitForFinished(2000);
    }
    ASSERT_TRUE(beendet) << "started with " << argumente.join(u' ').toStdString();
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Zahlen, SimStartWerte,
    ::testing::Values(Aufruf{{QStringLiteral("--call-scale"), QStringLiteral("inf")}, {}},
                      Aufruf{{QStringLiteral("--tolerance-ms"), QStringLiteral("1e300")}, {}},
                      Aufruf{{}, QByteArrayLiteral("nan call 21 0891\n")},
                      Aufruf{{}, QByteArrayLiteral("100 units 21 1\n1e300 units 21 1\n")}));

} // namespace
