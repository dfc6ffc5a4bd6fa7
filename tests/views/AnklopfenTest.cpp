/*
 * Clicks entries of the Anklopfen list and follows the change to the entry's leading 0 or 1, the
 * bit mask in werte and the colour of the matrix cell. The image abbild gets the mask later, when
 * the editor commits, either by a direct call or by a change of extension. Each test starts from
 * the example image shown afresh, with extension 21 selected.
 */
#include "AnsichtFixture.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class AnklopfenTest : public ::testing::Test, public AnsichtFixture
{
protected:
    void SetUp() override
    {
        abbild = Beispielanlage();
        Anzeigen();
    }

    QStringList Eintraege() const
    {
        QStringList texte;
        for (int i = 0; i < uiAnschluss.ListBoxAnklopfen->count(); ++i)
            texte << uiAnschluss.ListBoxAnklopfen->item(i)->text();
        return texte;
    }

    // Matches by prefix, and the flag digit belongs to the text, so an entry is found only in the
    // state asked for. Of several matches the first is taken; without one the result is null.
    QListWidgetItem* Eintrag(const QString& text) const
    {
        const auto treffer = uiAnschluss.ListBoxAnklopfen->findItems(text, Qt::MatchStartsWith);
        return treffer.isEmpty() ? nullptr : treffer.front();
    }

    // Tries the entry under both flags, so callers need not know its state. The signal is emitted
    // directly, without a mouse event. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void Klicken(const QString& anfang)
    {
        QListWidgetItem* e = nullptr;
        for (const char* flag : {"0", "1"})
            if (!e)
                e = Eintrag(QString::fromLatin1(flag) + anfang);
        ASSERT_NE(e, nullptr) << anfang.toStdString();
        emit uiAnschluss.ListBoxAnklopfen->itemClicked(e);
    }
};

TEST_F(AnklopfenTest, ListeDerNebenstelle21)
{
    EXPECT_EQ(Eintraege(), (QStringList{QStringLiteral("1MSN 1  (4711001)"), QStringLiteral("1MSN 10  (4711010)"),
                                        QStringLiteral("1Nebenstelle 22"), QStringLiteral("0Nebenstelle 24"),
                                        QStringLiteral("0Nebenstelle 25"), QStringLiteral("0Nebenstelle 26"),
                                        QStringLiteral("0Nebenstelle 27"), QStringLiteral("0Nebenstelle 28")}));
}

TEST_F(AnklopfenTest, FaxG3GibtLeereListeUndBehaeltDieMasken)
{
    // Masks with several bits set (0x0203 is bits 0, 1 and 9): rebuilding them from the empty list
    // at the commit would turn them into 0.
    abbild.AnklopfenMSNSetzen(3, 0x0203);
    abbild.AnklopfenAnschluesseSetzen(3, 0x11);
    Anzeigen();
    uiAnschluss.abAuswahl->setCurrentIndex(2); // 23: Fax G3
    EXPECT_EQ(uiAnschluss.ListBoxAnklopfen->count(), 0);
    ansicht->AnschlussParameterUebernehmen();
    EXPECT_EQ(abbild.AnklopfenMSN(3), 0x0203);
    EXPECT_EQ(abbild.AnklopfenAnschluesse(3), 0x11);
}

TEST_F(AnklopfenTest, MSN10NurBit9)
{
    // MSN n has bit n - 1, so clearing bit 9 turns 0x0201 into 0x0001 and leaves MSN 1 alone.
    Klicken(QStringLiteral("MSN 10"));
    EXPECT_EQ(werte.AnklopfenMSN[1], 0x0001);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 10, 1), Weiss);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 1, 1), Schwarz);
    EXPECT_TRUE(Eintrag(QStringLiteral("0MSN 10  (4711010)")));
    EXPECT_TRUE(Eintrag(QStringLiteral("1MSN 1  (4711001)")));
    // The image follows at the editor's next commit.
    EXPECT_EQ(abbild.AnklopfenMSN(1), 0x0201);
    ansicht->AnschlussParameterUebernehmen();
    EXPECT_EQ(abbild.AnklopfenMSN(1), 0x0001);
}

TEST_F(AnklopfenTest, ZweimalKlickenStelltFlagBitUndZelleWiederHer)
{
    // The blank after "MSN 1" keeps the prefix from matching "MSN 10" as well.
    for (const auto& [eintrag, matrix, spalte] :
         {std::tuple{QStringLiteral("Nebenstelle 22"), QStringLiteral("abMatrixAnklopfen"), 2},
          std::tuple{QStringLiteral("MSN 1 "), QStringLiteral("MSNMatrixAnklopfen"), 1}}) {
        const auto vorherMSN = werte.AnklopfenMSN[1];
        const auto vorherAnschluesse = werte.AnklopfenAnschluesse[1];
        Klicken(eintrag);
        EXPECT_EQ(ZellFarbe(matrix, spalte, 1), Weiss);
        Klicken(eintrag);
        EXPECT_EQ(ZellFarbe(matrix, spalte, 1), Rot);
        EXPECT_TRUE(Eintrag(QStringLiteral("1") + eintrag));
        EXPECT_EQ(werte.AnklopfenMSN[1], vorherMSN);
        EXPECT_EQ(werte.AnklopfenAnschluesse[1], vorherAnschluesse);
    }
}

TEST_F(AnklopfenTest, NeuerAufbauBehaeltUmgeschalteteFlags)
{
    Klicken(QStringLiteral("Nebenstelle 24"));
    // Going to 22 and back builds the list anew, so the flag cannot come from the old item.
    uiAnschluss.abAuswahl->setCurrentIndex(1);
    uiAnschluss.abAuswahl->setCurrentIndex(0);
    EXPECT_TRUE(Eintrag(QStringLiteral("1Nebenstelle 24")));
    // Extension 24 is bit 3 and joins 22 at bit 1: 0b0010 becomes 0b1010.
    EXPECT_EQ(abbild.AnklopfenAnschluesse(1), 0b1010);
}

// 194 and 195 are the two sides of the limit.
TEST_F(AnklopfenTest, ListeGesperrtUnterFirmware195)
{
    abbild = Beispielanlage(8, 194);
    Anzeigen();
    EXPECT_FALSE(uiAnschluss.ListBoxAnklopfen->isEnabled());
    abbild = Beispielanlage(8, 195);
    Anzeigen();
    EXPECT_TRUE(uiAnschluss.ListBoxAnklopfen->isEnabled());
}

} // namespace
