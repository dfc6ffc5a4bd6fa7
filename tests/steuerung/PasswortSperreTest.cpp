/*
 * Feeds right and wrong results to the password lock and moves a hand-set clock, so the minute
 * passes without waiting. State is handed from one lock to the next through Zustand().
 */
#include "steuerung/PasswortSperre.h"

#include <gtest/gtest.h>

namespace {

// The function captures this and reads ms at each call, so the Uhr must outlive the locks using
// it.
struct Uhr
{
    qint64 ms = 1'000'000;
    std::function<qint64()> Funktion()
    {
        return [this] { return ms; };
    }
};

TEST(PasswortSperre, DreiFalscheInFolgeSperrenEineMinute)
{
    Uhr uhr;
    PasswortSperre sperre({}, uhr.Funktion());
    for (int i = 0; i < PasswortSperre::Versuche - 1; ++i)
        sperre.Ergebnis(false);
    EXPECT_FALSE(sperre.Gesperrt());
    sperre.Ergebnis(false);
    EXPECT_TRUE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 60);
    // 500 ms remain and count as 1 second: the rest is rounded up.
    uhr.ms += 59'500;
    EXPECT_TRUE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 1);
    uhr.ms += 500;
    EXPECT_FALSE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 0);
}

// Four wrong ones in all, but never three in a row.
TEST(PasswortSperre, EinRichtigesZaehltVonVorn)
{
    PasswortSperre sperre;
    sperre.Ergebnis(false);
    sperre.Ergebnis(false);
    sperre.Ergebnis(true);
    sperre.Ergebnis(false);
    sperre.Ergebnis(false);
    EXPECT_FALSE(sperre.Gesperrt());
}

TEST(PasswortSperre, DerStandGiltInDerNaechstenSperreWeiter)
{
    Uhr uhr;
    PasswortSperre erste({}, uhr.Funktion());
    erste.Ergebnis(false);
    erste.Ergebnis(false);
    // Two failures carried over and one new one make three.
    PasswortSperre zweite(erste.Zustand(), uhr.Funktion());
    zweite.Ergebnis(false);
    EXPECT_TRUE(PasswortSperre(zweite.Zustand(), uhr.Funktion()).Gesperrt());
}

} // namespace
