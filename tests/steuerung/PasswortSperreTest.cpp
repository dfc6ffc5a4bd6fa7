/*
 * Tests the lock after wrong passwords, first as a counter in memory, then kept in a file. Where
 * time matters it comes from a function handed in, so the tests move a number forward instead of
 * waiting. The state passes from one object to the next through Zustand or through the file.
 */
#include "steuerung/PasswortSperre.h"
#include "steuerung/SperrDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The function captures this, so the clock must stay in place and outlive each lock that uses it.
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
    // 500 ms are left, which RestSekunden rounds up to 1; at exactly 60,000 ms the lock is off.
    uhr.ms += 59'500;
    EXPECT_TRUE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 1);
    uhr.ms += 500;
    EXPECT_FALSE(sperre.Gesperrt());
    EXPECT_EQ(sperre.RestSekunden(), 0);
}

TEST(PasswortSperre, EinRichtigesZaehltVonVorn)
{
    // Four wrong ones in all, but never more than two in a row.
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
    PasswortSperre zweite(erste.Zustand(), uhr.Funktion());
    zweite.Ergebnis(false);
    EXPECT_TRUE(PasswortSperre(zweite.Zustand(), uhr.Funktion()).Gesperrt());
}

} // namespace

namespace {

// The state of the file is the state of every run: a lock set by one is seen by the next,
// and while it is on the password is not even looked at.
TEST(SperrDatei, DieSperreGiltFuerJedenDerDieDateiLiestUndPrueftNichtsWaehrendSie)
{
    QTemporaryDir ordner;
    // The folder "state" does not exist yet, so Pruefen has to create it.
    const QString pfad = ordner.filePath(QStringLiteral("state/winquarnctl.sperre"));
    qint64 jetzt = 1'000'000;
    const auto uhr = [&jetzt] { return jetzt; };
    int gefragt = 0;
    const auto falsch = [&gefragt] { ++gefragt; return false; };
    const auto richtig = [&gefragt] { ++gefragt; return true; };
    for (int i = 0; i < PasswortSperre::Versuche; ++i) {
        // A new object each time, so the count can only survive in the file.
        const std::optional<Auftragsende> e = SperrDatei(pfad, uhr).Pruefen(falsch);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ausgang, Ausgang::PasswortAbgelehnt);
        EXPECT_EQ(e->meldung, QStringLiteral("Falsches Paßwort"));
    }
    EXPECT_EQ(gefragt, 3);
    const std::optional<Auftragsende> gesperrt = SperrDatei(pfad, uhr).Pruefen(richtig);
    ASSERT_TRUE(gesperrt);
    EXPECT_EQ(gesperrt->meldung, QStringLiteral("Nach drei falschen Paßwörtern gesperrt; noch 60 s"));
    EXPECT_EQ(gefragt, 3) << "no check while the lock is on";
    jetzt += PasswortSperre::DauerMs;
    // An empty optional means the password was accepted.
    EXPECT_FALSE(SperrDatei(pfad, uhr).Pruefen(richtig));
    EXPECT_EQ(QFileInfo(pfad).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A file cut short by a crash counts from nothing, not as a lock for ever.
    QFile kaputt(pfad);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The second number does not fit into 64 bits and must not end up as a time in the far future.
    kaputt.write("3 99999999999999999999999");
    kaputt.close();
    EXPECT_FALSE(SperrDatei(pfad, uhr).Pruefen(richtig));
}

} // namespace
