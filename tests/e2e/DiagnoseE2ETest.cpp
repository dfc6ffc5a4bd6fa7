#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString DiagEin = QStringLiteral("diag on");
const QString DiagAus = QStringLiteral("diag off");
const QString LeseGebuehren = QStringLiteral("read charge");

double Zeitpunkt(const SimProzess& sim, const QString& meldung, int vorkommen)
{
    int gefunden = 0;
    for (const SimLogZeile& z : sim.logZeilen())
        if (z.art == QLatin1String("msg") && z.text == meldung && ++gefunden == vorkommen)
            return z.ms;
    return -1;
}

// The real program, started with "DIAGNOSE", against quarn-sim: a call on the simulated
// system is recorded in the call log, and its end fetches the charges with diagnostic
// mode switched off around the read.
class DiagnoseE2E : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    void Starten()
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"),
                                                       QStringLiteral("12345678"), QStringLiteral("--call-scale"),
                                                       QStringLiteral("0.2")});
        ASSERT_TRUE(sim->starten());
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\n"
                                        "[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARN_BIN), {QStringLiteral("DIAGNOSE")});
        ASSERT_TRUE(programm.waitForStarted(5000));
    }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    QProcess programm;
};

TEST_F(DiagnoseE2E, AnrufWirdProtokolliertUndSeineGebuehrenGelesen)
{
    Starten();
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 10000)) << "diagnostic mode after the first read";
    EXPECT_EQ(sim->meldungen(QStringLiteral("rejected")).size(), 0);

    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 15000, 2)) << "charges read after the call";
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 5000, 2)) << "diagnostic mode again after that read";

    const double aus = Zeitpunkt(*sim, DiagAus, 1);
    const double lesen = Zeitpunkt(*sim, LeseGebuehren, 2);
    const double wiederEin = Zeitpunkt(*sim, DiagEin, 2);
    ASSERT_GT(aus, 0);
    EXPECT_GE(lesen - aus, 2000.0) << "the device gets its pause before the charge request";
    EXPECT_GT(wiederEin, lesen);
    EXPECT_EQ(sim->meldungen(QStringLiteral("read base")).size(), 1) << "only the charges are read again";

    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = log.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_TRUE(zeilen[0].startsWith("   Datum     Zeit     Nebenstelle"));
    EXPECT_EQ(zeilen[1], QByteArray(110, '=') + '\r');
    const QByteArray satz = zeilen[4];
    EXPECT_EQ(satz.mid(19, 10), QByteArray("        23"));
    EXPECT_TRUE(satz.mid(36).startsWith("0891") || satz.mid(36).startsWith("0-891")) << satz.toStdString();
    // Completed by the charge pass of that read: units, costs and duration at its end.
    EXPECT_EQ(satz.right(24).left(6), QByteArray("     3")) << satz.toStdString();
    EXPECT_EQ(programm.state(), QProcess::Running);
}

} // namespace
