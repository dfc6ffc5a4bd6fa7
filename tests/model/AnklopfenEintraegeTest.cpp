/*
 * Checks the list of call waiting entries for one extension and the toggling of a single entry.
 * AnklopfenEintraege turns the masks in Anschlusswerte into texts whose first character is the
 * flag, EintragUmschalten flips that character, and AnklopfenUmschalten finds the entry from its
 * text and changes the mask.
 */
#include "model/Anschlusswerte.h"
#include "model/Wertetabellen.h"
#include "model/AnklopfenEintraege.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString Nummer(int m)
{
    return QStringLiteral("03%1").arg(m);
}

class AnklopfenEintraegeTest : public ::testing::Test
{
protected:
    AnklopfenEintraegeTest()
    {
        for (int m : {1, 3, 10})
            werte.Zuordnung[std::size_t(m)][1] = true; // MSN 1, 3, 10 ring at 21
        // MSN 2 rings at 22 only, so its bit in the mask of 21 must not bring it into the list.
        werte.Zuordnung[2][2] = true;
        // Index 0 is unused; 1 to 4 stand for extensions 21 to 24.
        werte.Dienst = {0, DienstTelefon, DienstKombidienst, DienstDaten, DienstAnrufbeantworter};
        // Bit n - 1 belongs to number n: bit 9 is MSN 10, bit 1 is MSN 2, and below bit 3 is
        // extension 24.
        werte.AnklopfenMSN[1] = 0b10'0000'0010; // MSN 10 and MSN 2 (which does not ring at 21)
        werte.AnklopfenAnschluesse[1] = 0b1000;  // 24
    }

    Anschlusswerte werte;
};

TEST_F(AnklopfenEintraegeTest, KlingelndeMSNsUndSprachNebenstellen)
{
    const QStringList eintraege = AnklopfenEintraege(werte, 1, 4, Nummer);
    // Extension 21 itself is left out, and so is 23, whose service is data.
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("0MSN 1  (031)"), QStringLiteral("0MSN 3  (033)"),
                                      QStringLiteral("1MSN 10  (0310)"), QStringLiteral("0Nebenstelle 22"),
                                      QStringLiteral("1Nebenstelle 24")}));
}

TEST_F(AnklopfenEintraegeTest, DienstOhneAnklopfenGibtLeereListe)
{
    for (std::uint8_t dienst : {DienstFaxG3, DienstDaten, DienstTOnline}) {
        werte.Dienst[1] = dienst;
        EXPECT_TRUE(AnklopfenEintraege(werte, 1, 4, Nummer).isEmpty()) << int(dienst);
    }
}

TEST_F(AnklopfenEintraegeTest, MSN1UndMSN10WerdenUnterschieden)
{
    std::vector<std::tuple<bool, int, bool>> gemeldet;
    const auto melden = [&](bool msn, int spalte, bool gesetzt) { gemeldet.emplace_back(msn, spalte, gesetzt); };

    // The text comes without its flag character. "MSN 1" is also the beginning of "MSN 10", so the
    // whole number has to be read.
    AnklopfenUmschalten(werte, 1, 4, QStringLiteral("MSN 10  (0310)"), melden);
    // Only bit 9 is cleared; the bit of the unlisted MSN 2 survives.
    EXPECT_EQ(werte.AnklopfenMSN[1], 0b00'0000'0010);
    AnklopfenUmschalten(werte, 1, 4, QStringLiteral("MSN 1  (031)"), melden);
    EXPECT_EQ(werte.AnklopfenMSN[1], 0b00'0000'0011);
    AnklopfenUmschalten(werte, 1, 4, QStringLiteral("Nebenstelle 24"), melden);
    EXPECT_EQ(werte.AnklopfenAnschluesse[1], 0);
    // The callback gets the kind (true for an MSN), the number and the new state.
    EXPECT_EQ(gemeldet, (std::vector<std::tuple<bool, int, bool>>{
                            {true, 10, false}, {true, 1, true}, {false, 4, false}}));
}

TEST(AnklopfenEintrag, FlagUmschalten)
{
    EXPECT_EQ(EintragUmschalten(QStringLiteral("1Nebenstelle 22")), QStringLiteral("0Nebenstelle 22"));
    EXPECT_EQ(EintragUmschalten(QStringLiteral("0Nebenstelle 22")), QStringLiteral("1Nebenstelle 22"));
    // Any first character other than 1 counts as off and so becomes 1.
    EXPECT_EQ(EintragUmschalten(QStringLiteral("xNebenstelle 22")), QStringLiteral("1Nebenstelle 22"));
}

} // namespace
