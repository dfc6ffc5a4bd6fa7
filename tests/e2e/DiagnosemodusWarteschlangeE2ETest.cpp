#include "GeplanteMinute.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString NeueMSN = QStringLiteral("0301234567");

// The real program started in diagnostic mode against quarn-sim, its clock moved so that
// the minute of an alarm and of a scheduled configuration comes a few seconds after the
// start; then ended by SIGTERM, as a shutdown ends it.
class DiagnosemodusWarteschlangeE2E : public GeplanteMinute
{
protected:
    // What the device saw of diagnostic mode, the ringer and the transfer, in order.
    QStringList Verlauf() const
    {
        QStringList verlauf;
        for (const QString& m : sim.meldungen())
            for (const char* anfang : {"diag on", "diag off", "ring ", "write base", "end of transfer"})
                if (m.startsWith(QString::fromLatin1(anfang)))
                    verlauf.append(m);
        return verlauf;
    }
};

TEST_F(DiagnosemodusWarteschlangeE2E, WeckrufDarinKonfigurationDrumHerumUndSigtermVerlaesstIhn)
{
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    abbild.MSNSetzen(2, NeueMSN);
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");
    ASSERT_TRUE(Speichern(abbild, datei));
    EinstellungenSchreiben(datei);
    ASSERT_TRUE(ProgrammStarten({QStringLiteral("DIAGNOSE")}));

    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("diag on"), 15000));
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("end of transfer"), 60000)) << Verlauf().join('\n').toStdString();
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("diag on"), 15000, 2)) << Verlauf().join('\n').toStdString();
    // The ringer inside diagnostic mode; the transfer outside it, with the mode left
    // before and entered again after.
    EXPECT_EQ(Verlauf(), (QStringList{QStringLiteral("diag on"), QStringLiteral("ring 23 on"),
                                      QStringLiteral("ring 23 off"), QStringLiteral("diag off"),
                                      QStringLiteral("write base"), QStringLiteral("end of transfer"),
                                      QStringLiteral("diag on")}));

    ::kill(pid_t(programm.processId()), SIGTERM);
    ASSERT_TRUE(programm.waitForFinished(20000));
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
    EXPECT_EQ(Verlauf().mid(7), QStringList{QStringLiteral("diag off")});

    KonfigurationsAbbild danach;
    ASSERT_TRUE(Lesen(danach));
    EXPECT_EQ(danach.MSN(2), NeueMSN);
}

} // namespace
