#include "SimProzess.h"
#include "StilleFenster.h"
#include "TestUmgebung.h"
#include "link/SerielleSchnittstelle.h"
#include "model/KonfigurationsAbbild.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString NeueMSN = QStringLiteral("0307654321");

// The real program against quarn-sim, its clock moved by WINQUARN_UHR_VERSATZ so that a
// scheduled minute comes a few seconds after the start instead of at a real time of day.
class ZeitsteuerungE2E : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    // Reads the simulator's memory over its pty, as a second program would.
    bool Lesen(KonfigurationsAbbild& abbild)
    {
        SerielleSchnittstelle leitung;
        if (!leitung.Oeffnen(QStringLiteral("COM1"), sim.ptyPfad()))
            return false;
        StilleSequenzen s{leitung, abbild};
        const bool gelesen = s.Lesen();
        leitung.Schliessen();
        return gelesen;
    }

    TestHeim heim;
    SimProzess sim{{QStringLiteral("--fast")}};
    QProcess programm;
};

// The same minute also wakes extension 23: the ringing holds the line, and the scheduled
// configuration follows once it is over.
TEST_F(ZeitsteuerungE2E, GespeicherteKonfigurationUndWeckrufZuIhrerMinute)
{
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    ASSERT_NE(abbild.MSN(2), NeueMSN);
    abbild.MSNSetzen(2, NeueMSN);
    const QString datei = heim.pfad() + QStringLiteral("/abend.qrn");
    QFile qrn(datei);
    ASSERT_TRUE(qrn.open(QIODevice::WriteOnly));
    qrn.write(reinterpret_cast<const char*>(abbild.Daten().data()), qsizetype(abbild.Daten().size()));
    qrn.close();

    // A whole minute at least a minute ahead; the program's clock reaches it about eight
    // seconds after its start, well after its first read.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QDateTime ziel = QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute())).addSecs(120);
    const qint64 versatz = jetzt.secsTo(ziel) - 8;
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n"
                                    "[Zeitpunkt1]\nZeit=%2\nDatei=%3\nMo-Fr=Ja\nSa-So=Ja\n"
                                    "[Wecken]\nNebenstelle 23=Ja\nNebenstelle 23, Zeit=%2\n")
                         .arg(sim.ptyPfad(), ziel.toString(QStringLiteral("HHmm")), datei));

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("WINQUARN_UHR_VERSATZ"), QString::number(versatz));
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::ForwardedChannels);
    programm.start(QStringLiteral(WINQUARN_BIN), {});
    ASSERT_TRUE(programm.waitForStarted(5000));

    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("read charge"), 10000, 2));
    // About eight seconds to the minute, ten of ringing and six of transfer: on a loaded
    // machine, and under the sanitizers, that can take well over the sum.
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("end of transfer"), 60000)) << sim.meldungen().join('\n').toStdString();
    EXPECT_EQ(sim.meldungen(QStringLiteral("write base")).size(), 1);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write record")).size(), 8);
    const QStringList meldungen = sim.meldungen();
    QStringList weckruf;
    for (const QString& m : meldungen)
        if (m.startsWith(QStringLiteral("diag ")) || m.startsWith(QStringLiteral("ring ")))
            weckruf.append(m);
    EXPECT_EQ(weckruf.mid(0, 4), (QStringList{QStringLiteral("diag on"), QStringLiteral("ring 23 on"),
                                              QStringLiteral("ring 23 off"), QStringLiteral("diag off")}));
    EXPECT_EQ(weckruf.count(QStringLiteral("ring 23 on")), 1);
    EXPECT_GT(meldungen.indexOf(QStringLiteral("write base")), meldungen.indexOf(QStringLiteral("ring 23 off")));
    programm.kill();
    programm.waitForFinished(5000);

    KonfigurationsAbbild danach;
    ASSERT_TRUE(Lesen(danach));
    EXPECT_EQ(danach.MSN(2), NeueMSN);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write base")).size(), 1);
}

} // namespace
