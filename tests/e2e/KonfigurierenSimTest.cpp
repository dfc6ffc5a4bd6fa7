#include "SimProzess.h"
#include "StilleFenster.h"
#include "link/SerielleSchnittstelle.h"
#include "model/KonfigurationsAbbild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The read and configure sequences on the real serial port against quarn-sim. The
// simulator stamps a byte when it gets round to reading it; on a busy machine it can be
// starved for longer than a whole pause, so gaps seen from its side say nothing about
// the sender here. The sender's pauses are checked where they are made (Uebertragung),
// and the pacing benchmark measures them against the simulator.
class KonfigurierenSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.starten());
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM1"), sim.ptyPfad())) << leitung.FehlerText().toStdString();
    }

    bool Lesen() { return s.Lesen(); }

    QByteArray Bytes(std::size_t beginn, std::size_t laenge) const
    {
        return QByteArray(reinterpret_cast<const char*>(abbild.Daten().data() + beginn), qsizetype(laenge));
    }

    SimProzess sim{{QStringLiteral("--firmware"), QStringLiteral("2.00")}};
    SerielleSchnittstelle leitung;
    KonfigurationsAbbild abbild;
    StilleSequenzen s{leitung, abbild};
};

TEST_F(KonfigurierenSimTest, GeraetGibtDieGeaenderteKonfigurationZurueck)
{
    ASSERT_TRUE(Lesen());
    ASSERT_EQ(abbild.AnzahlAnschluesse(), 8);

    abbild.BerechtigungSetzen(1, 3);
    abbild.MSNSetzen(2, QStringLiteral("0301234"));
    abbild.MSNZuordnungSetzen(2, 0x81);
    abbild.UmleitungSofortSetzen(4, 1);
    abbild.UmleitungsnummerSetzen(4, QStringLiteral("08912345"));
    abbild.UmleitungSofortSetzen(8, 0);
    abbild.UmleitungBesetztSetzen(8, 2);
    abbild.EinheitenSetzen(3, 4711);
    s.vorgaben.einheiten = true;

    s.konfigurieren.OnSchreibenClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return s.fuehrung.Frei(); }, 30000));
    EXPECT_TRUE(s.anzeige.Frei());
    EXPECT_EQ(s.fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(s.fuehrung.Belegt());
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("write charge units"), 5000));
    const KonfigurationsAbbild gesendet = abbild;

    ASSERT_TRUE(Lesen());
    EXPECT_EQ(abbild.Berechtigung(1), 3);
    EXPECT_EQ(abbild.MSN(2), QStringLiteral("0301234"));
    EXPECT_EQ(abbild.MSNZuordnung(2), 0x81);
    EXPECT_EQ(abbild.UmleitungSofort(4), 1);
    EXPECT_EQ(abbild.Umleitungsnummer(4), QStringLiteral("08912345"));
    EXPECT_EQ(abbild.UmleitungBesetzt(8), 2);
    EXPECT_EQ(abbild.Einheiten(3), 4711);
    EXPECT_EQ(Bytes(1, 106).toHex(), QByteArray(reinterpret_cast<const char*>(gesendet.Daten().data() + 1), 106).toHex());

    EXPECT_EQ(sim.meldungen(QStringLiteral("write record")).size(), 8);
    EXPECT_EQ(sim.meldungen(QStringLiteral("end of transfer")).size(), 1);
    EXPECT_TRUE(sim.meldungen(QStringLiteral("rejected")).isEmpty());
}

} // namespace
