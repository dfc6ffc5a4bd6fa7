/*
 * Checks that a masked time field refuses to be left while its time is half typed, and lets go
 * when it is empty or complete. The first tests use a bare window with two line edits, so focus
 * has somewhere to go. The last one repeats the refusal on two time fields of the real window.
 * Each of them types, presses Tab, lets the event loop run and then looks for a visible message
 * box and for where the focus is.
 */
#include "FensterFixture.h"
#include "app/HauptFenster.h"
#include "views/Maskenfeld.h"
#include "views/Seiten.h"
#include "ui_HauptFenster.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Counts only a visible box, because one that was accepted may still be a child of the window,
// merely hidden. Null therefore means that nothing is being refused at the moment.
QMessageBox* Meldung(const QWidget& fenster)
{
    auto* box = fenster.findChild<QMessageBox*>(QStringLiteral("Eingabefehler"));
    return box && box->isVisible() ? box : nullptr;
}

// Leaves the field by Tab and lets the refusal follow.
void Verlassen(QWidget& feld)
{
    QTest::keyClick(&feld, Qt::Key_Tab);
    QApplication::processEvents();
}

// Two fields in a window: the time field with the mask of the time pages, and one to go to.
class Maskenfeld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* ordnung = new QVBoxLayout(&fenster);
        ordnung->addWidget(zeit);
        ordnung->addWidget(anderes);
        // In a Qt mask 0 is an optional digit, 9 a required one, and the character after the
        // semicolon stands for a blank. So " 7:30" is acceptable, while "7:3" is not: a required
        // minute digit is missing.
        zeit->setInputMask(QStringLiteral("09:99; "));
        zeit->setText(QStringLiteral("99:99"));
        MaskenfeldPruefen(*zeit);
        fenster.show();
        fenster.activateWindow();
        // Focus and key handling depend on an active window, so the test stops here if the window
        // does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        zeit->setFocus(Qt::MouseFocusReason);
        zeit->setCursorPosition(0);
    }

    // The window is declared first because the fields take it as parent, and it deletes them. Tab
    // follows the order of creation, so it leads from zeit to anderes.
    QWidget fenster;
    QLineEdit* zeit = new QLineEdit(&fenster);
    QLineEdit* anderes = new QLineEdit(&fenster);
};

TEST_F(Maskenfeld, UnvollstaendigeZeitWirdBeimVerlassenAbgelehnt)
{
    zeit->clear();
    QTest::keyClicks(zeit, QStringLiteral("7:3"));
    ASSERT_FALSE(zeit->hasAcceptableInput());
    Verlassen(*zeit);
    QMessageBox* box = Meldung(fenster);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Ungültiger Eingabewert")));
    box->accept();
    QApplication::processEvents();
    EXPECT_EQ(fenster.focusWidget(), zeit) << "the caret goes back into the field";

    // Escape gives back the time the field had; then it may be left.
    QTest::keyClick(zeit, Qt::Key_Escape);
    EXPECT_EQ(zeit->text(), QStringLiteral("99:99"));
    Verlassen(*zeit);
    EXPECT_EQ(Meldung(fenster), nullptr);
    EXPECT_EQ(fenster.focusWidget(), anderes);
}

TEST_F(Maskenfeld, LeeresFeldIstKeineZeitUndDarfGehen)
{
    // An emptied field also lacks the required digits, so hasAcceptableInput alone cannot tell it
    // from a half-typed time; emptiness has to count as a case of its own.
    zeit->clear();
    Verlassen(*zeit);
    EXPECT_EQ(Meldung(fenster), nullptr);
    EXPECT_EQ(fenster.focusWidget(), anderes);
}

TEST_F(Maskenfeld, VollstaendigeZeitMitLeererErsterZifferDarfGehen)
{
    zeit->clear();
    // The mask steps over the colon by itself: the four digits become "07:30".
    QTest::keyClicks(zeit, QStringLiteral("0730"));
    Verlassen(*zeit);
    EXPECT_EQ(Meldung(fenster), nullptr);
    EXPECT_EQ(fenster.focusWidget(), anderes);

    zeit->setFocus(Qt::MouseFocusReason);
    zeit->setText(QStringLiteral(" 7:30"));
    Verlassen(*zeit);
    EXPECT_EQ(Meldung(fenster), nullptr);
    EXPECT_EQ(fenster.focusWidget(), anderes);
}

class MaskenfeldImFenster : public FensterFixture
{};

// The window's time fields on both pages are such fields.
TEST_F(MaskenfeldImFenster, ZeitfelderBeiderSeitenLehnenAb)
{
    heim.schreibeIni(IniText());
    Bauen();
    Oeffnen();
    Lesen();
    fenster->show();
    const struct { Hauptseite seite; const char* feld; } faelle[] = {
        {Hauptseite::Parametrierung, "EditUhrzeit1"},
        {Hauptseite::Wecker, "WeckzeitEdit21"},
    };
    for (const auto& f : faelle) {
        // The message box of the round before may have taken the activation, so it is asked for
        // again in each round.
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        fenster->Form().MainPageControl->setCurrentIndex(int(f.seite));
        if (f.seite == Hauptseite::Parametrierung)
            fenster->Seiten().ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::Zeitsteuerung));
        auto* feld = fenster->findChild<QLineEdit*>(QString::fromLatin1(f.feld));
        ASSERT_NE(feld, nullptr) << f.feld;
        feld->setFocus(Qt::MouseFocusReason);
        feld->clear();
        QTest::keyClicks(feld, QStringLiteral("7:3"));
        Verlassen(*feld);
        QMessageBox* box = Meldung(*fenster);
        ASSERT_NE(box, nullptr) << f.feld;
        box->accept();
        QApplication::processEvents();
        // Puts the old time back, so that the next round's change of page does not take the focus
        // from a half-typed field.
        QTest::keyClick(feld, Qt::Key_Escape);
    }
}

} // namespace
