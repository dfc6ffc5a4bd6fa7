#include "SimVerbindung.h"

#include <QThread>

namespace {

const QByteArray ende = QByteArray(1, 0x0C);

struct TaktFall
{
    const char* name;
    const char* firmware;
    int gesendetMitTaktVon; // firmware level whose pacing the sender uses, 0 = none at all
    bool strict;
    const char* verletzung;  // expected text, nullptr = none
    int uebernommen;         // how many of the two end messages the simulator takes
};

class SimTakt : public ::testing::TestWithParam<TaktFall>
{
};

TEST_P(SimTakt, VerletzungenWerdenGemeldet)
{
    const TaktFall& f = GetParam();
    // The simulator stamps bytes when it reads them, so a late wake-up on a busy machine makes
    // a gap look shorter; the slack keeps properly paced writes clear of that. Unpaced
    // bytes come 0 ms apart and are caught all the same.
    QStringList optionen{QStringLiteral("--fast"), QStringLiteral("--firmware"), QString::fromLatin1(f.firmware),
                         QStringLiteral("--tolerance-ms"), QStringLiteral("15")};
    if (f.strict)
        optionen << QStringLiteral("--strict");
    SimVerbindung s(optionen);
    ASSERT_TRUE(s.bereit());
    for (int i = 0; i < 2; ++i) {
        if (f.gesendetMitTaktVon > 0)
            s.leitung->getaktetSenden(ende, f.gesendetMitTaktVon);
        else
            s.leitung->schreiben(gruppen(ende));
    }
    // A read frame sent at once is not a paced write and must not count.
    s.leitung->schreiben(lesenGebuehren);
    s.leitung->lesen();

    const QStringList verletzungen = s.sim.meldungen(QStringLiteral("pacing violation"));
    if (f.verletzung) {
        ASSERT_FALSE(verletzungen.isEmpty());
        EXPECT_TRUE(verletzungen.first().contains(QString::fromLatin1(f.verletzung))) << verletzungen.first().toStdString();
    } else {
        EXPECT_TRUE(verletzungen.isEmpty()) << verletzungen.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("end of transfer")).size(), f.uebernommen);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("message dropped")).size(), 2 - f.uebernommen);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, SimTakt,
    ::testing::Values(TaktFall{"Getaktet200", "2.00", 200, true, nullptr, 2},
                      TaktFall{"Ungetaktet200", "2.00", 0, false, "ms after previous group", 2},
                      TaktFall{"Ungetaktet200Strikt", "2.00", 0, true, "ms after previous group", 1},
                      TaktFall{"Getaktet194", "1.94", 194, true, nullptr, 2},
                      TaktFall{"Mit200erTaktBei194", "1.94", 200, true, "ms after previous byte", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimTaktZweiRahmen, BefehleAus40msRahmenSindKeineVerletzung)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--firmware"), QStringLiteral("1.94")});
    ASSERT_TRUE(s.bereit());
    s.leitung->zweiRahmen(bytes({0x03, 0xDD, 0x00, 0x00}), bytes({0x83, 0x00, 0x00, 0x00}));
    s.leitung->zweiRahmen(bytes({0x03, 0xDD, 0x01, 0x00}), bytes({0x83, 0x00, 0x00, 0x00}));
    s.leitung->schreiben(lesenGrund + lesenEndgeraet);
    s.leitung->lesen();
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("read terminal"), 2000));
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("diag off")).size(), 1);
    EXPECT_TRUE(s.sim.meldungen(QStringLiteral("pacing violation")).isEmpty());
}

TEST(SimTaktAbbruch, HalbeNachrichtVerfaelltNachStille)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    s.leitung->schreiben(bytes({0x03, 0x09, 0x00, 0x08}));
    QThread::msleep(700);
    EXPECT_FALSE(s.anfragen(lesenGebuehren).isEmpty());
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("incomplete message dropped")).size(), 1);
}

} // namespace
