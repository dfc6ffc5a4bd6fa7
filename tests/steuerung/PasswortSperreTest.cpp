#include "steuerung/PasswortSperre.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswortSperre, DreiFalscheInFolgeSperrenEineMinute)
{
    PasswortSperre sperre;
    for (int i = 0; i < PasswortSperre::Versuche - 1; ++i)
        sperre.Ergebnis(false);
    EXPECT_FALSE(sperre.Gesperrt());
    sperre.Ergebnis(false);
    EXPECT_TRUE(sperre.Gesperrt());
    EXPECT_GT(sperre.RestSekunden(), 55);
    EXPECT_LE(sperre.RestSekunden(), 60);
}

TEST(PasswortSperre, EinRichtigesZaehltVonVorn)
{
    PasswortSperre sperre;
    sperre.Ergebnis(false);
    sperre.Ergebnis(false);
    sperre.Ergebnis(true);
    sperre.Ergebnis(false);
    sperre.Ergebnis(false);
    EXPECT_FALSE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 0);
}

} // namespace
