/*
 * Evaluates command lines given as word lists and compares the five resulting switches with a
 * table. Case does not matter, and AutoEnde together with Zyklisch leaves only AutoEnde set,
 * though it comes second in that row.
 */
#include "settings/Befehlszeile.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Fall
{
    QStringList argumente; // without the program itself
    std::array<bool, 5> erwartet; // AutoEnde, ZyklischStart, Debug, DiagnoseNachLesen, Icon
};

class BefehlszeileTest : public ::testing::TestWithParam<Fall>
{
};

TEST_P(BefehlszeileTest, WoerterInJederReihenfolgeUndSchreibweise)
{
    // The first entry is taken as the program path, so one is put in front of the words under
    // test.
    const Befehlszeile b = Befehlszeile::Auswerten(QStringList{QStringLiteral("/usr/bin/winquarn")} + GetParam().argumente);
    // The order must match that of Fall::erwartet, as the values are compared by position alone.
    const std::array<bool, 5> ist{b.AutoEnde, b.ZyklischStart, b.Debug, b.DiagnoseNachLesen, b.Icon};
    EXPECT_EQ(ist, GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BefehlszeileTest,
    ::testing::Values(Fall{{}, {false, false, false, false, false}},
                      Fall{{"autoende"}, {true, false, false, false, false}},
                      Fall{{"Zyklisch", "ICON"}, {false, true, false, false, true}},
                      Fall{{"ZYKLISCH", "AutoEnde"}, {true, false, false, false, false}},
                      Fall{{"icon", "diagnose", "Debug", "-x", "DEBUGX", " ICON"}, {false, false, true, true, true}},
                      Fall{{"--autoende", "AUTO ENDE"}, {false, false, false, false, false}}));

TEST(Befehlszeile, DerProgrammnameZaehltNicht)
{
    // The only word stands in the program's place and therefore switches nothing on.
    EXPECT_FALSE(Befehlszeile::Auswerten({QStringLiteral("ICON")}).Icon);
}

} // namespace
