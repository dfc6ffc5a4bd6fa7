#include "GeplanteMinute.h"
#include "ProgrammLauf.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString NeueMSN = QStringLiteral("0309876543");

// A 2620 below firmware 2.00, whose whole transfer takes about half a minute: a shutdown's
// SIGTERM that comes in the middle of it lets it run to its end, and then the program ends.
// The window and the headless recorder (true) both send the due row themselves.
class BeendenWaehrendDerUebertragungE2E : public GeplanteMinute, public ::testing::WithParamInterface<bool>
{
protected:
    BeendenWaehrendDerUebertragungE2E()
        : GeplanteMinute({QStringLiteral("--firmware"), QStringLiteral("1.95"), QStringLiteral("--ports"), QStringLiteral("8")})
    {
    }

    bool RecorderStarten()
    {
        QProcessEnvironment umgebung = OhneSitzung();
        umgebung.insert(QStringLiteral("WINQUARN_UHR_VERSATZ"), QString::number(versatz));
        programm.setProcessEnvironment(umgebung);
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("aufzeichnen"), QStringLiteral("--json")});
        return programm.waitForStarted(5000);
    }

    static QByteArray Konfiguration(const KonfigurationsAbbild& abbild)
    {
        const auto* daten = reinterpret_cast<const char*>(abbild.Daten().data());
        return QByteArray(daten, qsizetype(KonfigurationsAbbild::GrundkonfigurationGroesse
                                           + KonfigurationsAbbild::EndgeraetekonfigurationGroesse));
    }
};

TEST_P(BeendenWaehrendDerUebertragungE2E, SigtermLaesstDieUebertragungZuEndeLaufen)
{
    const bool recorder = GetParam();
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    ASSERT_EQ(abbild.AnzahlAnschluesse(), 8);
    abbild.MSNSetzen(2, NeueMSN);
    abbild.UmleitungsnummerSetzen(8, QStringLiteral("08912345"));
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");
    ASSERT_TRUE(Speichern(abbild, datei));
    EinstellungenSchreiben(datei, false);
    ASSERT_TRUE(recorder ? RecorderStarten() : ProgrammStarten({}));

    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("write base"), 60000)) << sim.meldungen().join('\n').toStdString();
    ::kill(pid_t(programm.processId()), SIGTERM);
    // Far longer than the 15 s that only a silent device is given.
    ASSERT_TRUE(programm.waitForFinished(120000));
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write record")).size(), 8);
    EXPECT_EQ(sim.meldungen(QStringLiteral("end of transfer")).size(), 1);
    EXPECT_TRUE(sim.meldungen(QStringLiteral("pacing violation")).isEmpty()) << sim.meldungen().join('\n').toStdString();
    EXPECT_TRUE(sim.meldungen(QStringLiteral("rejected")).isEmpty());

    KonfigurationsAbbild danach;
    ASSERT_TRUE(Lesen(danach));
    EXPECT_EQ(danach.MSN(2), NeueMSN);
    EXPECT_EQ(Konfiguration(danach).toHex(), Konfiguration(abbild).toHex());
}

INSTANTIATE_TEST_SUITE_P(Programm, BeendenWaehrendDerUebertragungE2E, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Recorder" : "Fenster"; });

} // namespace
