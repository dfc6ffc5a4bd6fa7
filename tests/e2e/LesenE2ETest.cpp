#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString LeseGrund = QStringLiteral("read base");
const QString LeseEndgeraete = QStringLiteral("read terminal");
const QString LeseGebuehren = QStringLiteral("read charge");

// The real program against quarn-sim on a pty, in a private home whose settings file
// maps COM1 to the simulator.
class LesenE2E : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    void Starten(const QStringList& simOptionen)
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")} + simOptionen);
        ASSERT_TRUE(sim->starten());
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARN_BIN), {});
        ASSERT_TRUE(programm.waitForStarted(5000));
    }

    // Lets the program go on for a while, so that a request it should not send would show.
    void Weiterlaufen(int ms)
    {
        const QDeadlineTimer frist(ms);
        while (!frist.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
    }

    qsizetype Anzahl(const QString& meldung) const { return sim->meldungen(meldung).size(); }
    bool LaeuftNoch() const { return programm.state() == QProcess::Running; }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    QProcess programm;
};

TEST_F(LesenE2E, StartLiestDieDreiBloeckeNacheinander)
{
    Starten({});
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 10000));
    Weiterlaufen(400);
    EXPECT_EQ(sim->meldungen().filter(QStringLiteral("read ")),
              (QStringList{LeseGrund, LeseEndgeraete, LeseGebuehren}));
    EXPECT_TRUE(LaeuftNoch());
}

struct FirmwareFall
{
    const char* firmware;
    bool weiter;
};

class LesenFirmwareE2E : public LesenE2E, public ::testing::WithParamInterface<FirmwareFall>
{
};

TEST_P(LesenFirmwareE2E, NurAbFirmware193FolgenDieWeiterenBloecke)
{
    Starten({QStringLiteral("--firmware"), QString::fromLatin1(GetParam().firmware)});
    ASSERT_TRUE(sim->warteAufMeldung(LeseGrund, 10000));
    if (GetParam().weiter)
        EXPECT_TRUE(sim->warteAufMeldung(LeseGebuehren, 5000));
    else
        Weiterlaufen(800);
    EXPECT_EQ(Anzahl(LeseEndgeraete), GetParam().weiter ? 1 : 0);
    EXPECT_EQ(Anzahl(LeseGebuehren), GetParam().weiter ? 1 : 0);
    EXPECT_TRUE(LaeuftNoch());
}

INSTANTIATE_TEST_SUITE_P(Versionen, LesenFirmwareE2E,
                         ::testing::Values(FirmwareFall{"1.92", false}, FirmwareFall{"1.93", true}));

TEST_F(LesenE2E, GeteilteAntwortWirdImFolgezustandVerarbeitet)
{
    // The pause splits each answer into two blocks: the tail of the base block is taken
    // for the terminal block, so the charges are asked for early, and the sequence
    // ends without asking again.
    Starten({QStringLiteral("--split-ms"), QStringLiteral("150")});
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 10000));
    Weiterlaufen(1000);
    EXPECT_EQ(Anzahl(LeseGrund), 1);
    EXPECT_EQ(Anzahl(LeseEndgeraete), 1);
    EXPECT_EQ(Anzahl(LeseGebuehren), 1);
    EXPECT_TRUE(LaeuftNoch());
}

TEST_F(LesenE2E, GebuehrenblockOhneKennungBeendetDasLesenOhneAbsturz)
{
    Starten({QStringLiteral("--bad-charge")});
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 10000));
    Weiterlaufen(600);
    EXPECT_EQ(Anzahl(LeseGrund), 1);
    EXPECT_EQ(Anzahl(LeseGebuehren), 1);
    EXPECT_TRUE(LaeuftNoch());
}

TEST_F(LesenE2E, StummesGeraetBekommtNachTimeOutUndStartWartezeitEinenZweitenVersuch)
{
    // The one slow case: the real one-second timer has to count the ten seconds down.
    Starten({QStringLiteral("--silent")});
    ASSERT_TRUE(sim->warteAufMeldung(LeseGrund, 20000, 2)) << "no retry after the time-out";
    QList<double> zeiten;
    for (const SimLogZeile& z : sim->logZeilen())
        if (z.art == QLatin1String("msg") && z.text == LeseGrund)
            zeiten.append(z.ms);
    ASSERT_EQ(zeiten.size(), 2);
    // Ten ticks of the running timer (the first within a second of the request) and
    // StartWartezeit 1 s: at least ten seconds.
    EXPECT_GE(zeiten[1] - zeiten[0], 9950.0);
    Weiterlaufen(300);
    EXPECT_EQ(Anzahl(LeseEndgeraete), 0);
    EXPECT_TRUE(LaeuftNoch());
}

} // namespace
