#include "GeplanteMinute.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString NeueMSN = QStringLiteral("0309876543");

// A 2620 below firmware 2.00, whose whole transfer takes about half a minute: a shutdown's
// SIGTERM that comes in the middle of it lets it run to its end, and then the program ends.
class BeendenWaehrendDerUebertragungE2E : public GeplanteMinute
{
protected:
    BeendenWaehrendDerUebertragungE2E()
        : GeplanteMinute({QStringLiteral("--firmware"), QStringLiteral("1.95"), QStringLiteral("--ports"), QStringLiteral("8")})
    {
    }

    static QByteArray Konfiguration(const KonfigurationsAbbild& abbild)
    {
        const auto* daten = reinterpret_cast<const char*>(abbild.Daten().data());
        return QByteArray(daten, qsizetype(KonfigurationsAbbild::GrundkonfigurationGroesse
                                           + KonfigurationsAbbild::EndgeraetekonfigurationGroesse));
    }
};

TEST_F(BeendenWaehrendDerUebertragungE2E, SigtermLaesstDieUebertragungZuEndeLaufen)
{
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    ASSERT_EQ(abbild.AnzahlAnschluesse(), 8);
    abbild.MSNSetzen(2, NeueMSN);
    abbild.UmleitungsnummerSetzen(8, QStringLiteral("08912345"));
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");
    ASSERT_TRUE(Speichern(abbild, datei));
    EinstellungenSchreiben(datei, false);
    ASSERT_TRUE(ProgrammStarten({}));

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

} // namespace
