/*
 * Tests password protection in three parts: the check of an answer against the stored password,
 * the prompt that asks for it, and the page that sets, replaces or removes it. The stored value
 * lives in a settings file, so tests that need an old password write it first and only then
 * construct the store. The prompt and the page are driven by simulated keys, clicks and focus
 * events. Where a change must have reached the file, a newly constructed store or a direct read of
 * the settings confirms it.
 */
#include "TestUmgebung.h"
#include "resources/Meldungen.h"
#include "views/PasswortEingabe.h"
#include "views/PasswortSeite.h"
#include "settings/PasswortSpeicher.h"

#include "ui_PasswortEingabe.h"
#include "ui_TabPasswort.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "AbfrageAttrappe.h"

#include <gtest/gtest.h>

namespace {

using Freigabe = KonfigurierVorgaben::Freigabe;

// A value as an earlier installation wrote it: the password itself. Matching it costs no
// hashing, which keeps these tests fast.
void KlartextAblegen(const QString& wert)
{
    // The temporary QSettings writes its value out when it is destroyed at the end of this
    // statement, so a store constructed next finds it on file.
    QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).setValue(QStringLiteral("Paßwort"), wert);
}

TEST(PasswortPruefen, ErgebnisseDerPruefung)
{
    TestHeim heim;
    AbfrageAttrappe abfrage;
    EXPECT_EQ(SofortPruefen(PasswortSpeicher(), abfrage), Freigabe::Weiter);
    EXPECT_EQ(abfrage.gefragt, 0) << "no password, no prompt";

    KlartextAblegen(QStringLiteral("geheim"));
    const PasswortSpeicher speicher;
    // Case matters, and an empty answer is not a cancelled one: the empty string counts as a wrong
    // password, while nullopt means the user gave up.
    const std::vector<std::pair<std::optional<QString>, Freigabe>> faelle{
        {QStringLiteral("geheim"), Freigabe::Weiter},
        {QStringLiteral("Geheim"), Freigabe::Falsch},
        {QString(), Freigabe::Falsch},
        {std::nullopt, Freigabe::Abgebrochen},
    };
    for (const auto& [antwort, erwartet] : faelle) {
        abfrage.antwort = antwort;
        EXPECT_EQ(SofortPruefen(speicher, abfrage), erwartet) << antwort.value_or(QStringLiteral("<cancel>")).toStdString();
    }
}

class PasswortEingabeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A known place and a size larger than the prompt let a later test compute where the
        // centred prompt must appear.
        haupt.setGeometry(300, 200, 563, 340);
        haupt.show();
    }

    // Runs the prompt; aktion plays the user while it is open.
    std::optional<QString> Fragen(std::function<void(Ui::PasswortEingabe&)> aktion)
    {
        // Queued before the prompt opens, because the timer fires only when events are processed,
        // by which time Abfragen has been called.
        QTimer::singleShot(0, &eingabe, [this, aktion] {
            offenGesehen = eingabe.isVisible();
            fokusImFeld = eingabe.focusWidget() == eingabe.Form().EditPasswort;
            aktion(eingabe.Form());
        });
        // Two levels are needed: the outer optional says whether an answer has come, the inner one
        // whether it was a text or a cancel.
        std::optional<std::optional<QString>> ergebnis;
        eingabe.Abfragen([&ergebnis](std::optional<QString> e) { ergebnis = std::move(e); });
        EXPECT_TRUE(QTest::qWaitFor([&ergebnis] { return ergebnis.has_value(); }, 5000));
        // After a timeout this also yields nullopt, like a cancel, but the expectation above has
        // then already failed the test.
        return ergebnis.value_or(std::nullopt);
    }

    QWidget haupt;
    TPasswortEingabe eingabe{&haupt};
    bool offenGesehen = false;
    bool fokusImFeld = false;
};

TEST_F(PasswortEingabeTest, SiehtAusWieDieAbfrageDesSystems)
{
    const Ui::PasswortEingabe& f = eingabe.Form();
    EXPECT_EQ(eingabe.windowTitle(), QStringLiteral("Quarn"));
    EXPECT_EQ(eingabe.size(), QSize(218, 75));
    EXPECT_EQ(f.LabelPasswort->text(), QStringLiteral("Paßwort"));
    EXPECT_TRUE(f.LabelPasswort->font().bold());
    EXPECT_EQ(f.EditPasswort->echoMode(), QLineEdit::Password);
    // Six characters give six stars, although the ß takes two bytes in UTF-8.
    f.EditPasswort->setText(QStringLiteral("Straße"));
    EXPECT_EQ(f.EditPasswort->displayText(), QStringLiteral("******")) << "one '*' per typed character";
    f.EditPasswort->clear();
    EXPECT_TRUE(f.OkButton->isDefault());
    EXPECT_EQ(f.OkButton->text(), QStringLiteral("Ok"));
    EXPECT_EQ(f.AbbruchButton->text(), QStringLiteral("Abbruch"));
    EXPECT_FALSE(eingabe.windowFlags() & Qt::WindowCloseButtonHint);
}

// All four runs use the same prompt object, so it must also work when opened again after Ok,
// Abbruch and Escape.
TEST_F(PasswortEingabeTest, OkGibtDenTextAbbrechenUndEscapeGebenNichts)
{
    const auto antwort = Fragen([](Ui::PasswortEingabe& f) {
        QTest::keyClicks(f.EditPasswort, QStringLiteral("Straße1"));
        QTest::mouseClick(f.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(offenGesehen);
    EXPECT_TRUE(fokusImFeld);
    EXPECT_EQ(antwort, QStringLiteral("Straße1"));
    EXPECT_TRUE(eingabe.Form().EditPasswort->text().isEmpty()) << "the typed password is not kept";
    const QRect mitte = haupt.frameGeometry();
    // The prompt is centred on the frame of the main window. If the frame adds nothing to 563 x
    // 340, the distances are 345 / 2 = 172 and 265 / 2 = 132, rounded down.
    EXPECT_EQ(eingabe.pos(), QPoint(mitte.left() + (mitte.width() - 218) / 2, mitte.top() + (mitte.height() - 75) / 2));

    EXPECT_EQ(Fragen([](Ui::PasswortEingabe& f) {
                  QTest::keyClicks(f.EditPasswort, QStringLiteral("x"));
                  QTest::mouseClick(f.AbbruchButton, Qt::LeftButton);
              }),
              std::nullopt);
    EXPECT_EQ(Fragen([](Ui::PasswortEingabe& f) {
                  QTest::keyClicks(f.EditPasswort, QStringLiteral("x"));
                  QTest::keyClick(f.EditPasswort, Qt::Key_Escape);
              }),
              std::nullopt);
    EXPECT_EQ(Fragen([](Ui::PasswortEingabe& f) {
                  QTest::keyClicks(f.EditPasswort, QStringLiteral("mit Enter"));
                  QTest::keyClick(f.EditPasswort, Qt::Key_Return);
              }),
              QStringLiteral("mit Enter"));
}

// The page is built by Aufbauen and not in SetUp, so that a test can first put an old password on
// file.
class PasswortSeiteTest : public ::testing::Test
{
protected:
    void Aufbauen()
    {
        form.setupUi(&seite);
        speicher = std::make_unique<PasswortSpeicher>();
        passwortSeite = std::make_unique<PasswortSeite>(form, *speicher, [this](int nummer, int art, const QString&) {
            meldungen.emplace_back(nummer, art);
        });
        seite.show();
        passwortSeite->Einstellen();
    }

    // Delivers the event directly and leaves the real focus where it is, so the reaction of the
    // page does not depend on which window is active.
    void Verlassen(QWidget* w)
    {
        QFocusEvent ereignis(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &ereignis);
    }

    // Not the opposite of NeueFelderGesperrt: if only some of the three controls are enabled, both
    // return false, so a half-locked page fails either expectation.
    bool NeueFelderFrei() const
    {
        return form.EditNeuesPasswort1->isEnabled() && form.EditNeuesPasswort2->isEnabled()
               && form.PasswortMerken->isEnabled();
    }
    bool NeueFelderGesperrt() const
    {
        return !form.EditNeuesPasswort1->isEnabled() && !form.EditNeuesPasswort2->isEnabled()
               && !form.PasswortMerken->isEnabled();
    }

    // Declared first, so it exists before the store is created and is destroyed after the other
    // members.
    TestHeim heim;
    QWidget seite;
    Ui::TabPasswort form;
    // Stands before passwortSeite, which is given a reference to the store and must be destroyed
    // first.
    std::unique_ptr<PasswortSpeicher> speicher;
    std::unique_ptr<PasswortSeite> passwortSeite;
    std::vector<std::pair<int, int>> meldungen;
};

TEST_F(PasswortSeiteTest, OhnePasswortSindNurDieNeuenFelderOffen)
{
    Aufbauen();
    EXPECT_FALSE(form.EditAltesPasswort->isEnabled());
    EXPECT_TRUE(NeueFelderFrei());
    form.EditNeuesPasswort1->setText(QStringLiteral("a"));
    // Entering the page drops text left in the fields and puts the focus on the first field that
    // can be used, here the first new password.
    passwortSeite->Betreten();
    EXPECT_TRUE(form.EditNeuesPasswort1->text().isEmpty());
    EXPECT_EQ(seite.focusWidget(), form.EditNeuesPasswort1);

    form.EditNeuesPasswort1->setText(QStringLiteral("eins"));
    form.EditNeuesPasswort2->setText(QStringLiteral("zwei"));
    QTest::mouseClick(form.PasswortMerken, Qt::LeftButton);
    EXPECT_EQ(meldungen, (std::vector<std::pair<int, int>>{{MeldungPasswortWiederholung, ArtFehler}}));
    // Two different entries must change neither the store in memory nor the file, which the fresh
    // store in the next line looks at.
    EXPECT_FALSE(speicher->IstGesetzt());
    EXPECT_FALSE(PasswortSpeicher().IstGesetzt());
}

TEST_F(PasswortSeiteTest, FelderZeigenJeZeichenEinenStern)
{
    Aufbauen();
    for (QLineEdit* feld : {form.EditAltesPasswort, form.EditNeuesPasswort1, form.EditNeuesPasswort2}) {
        // The euro sign takes three bytes in UTF-8 but must show as one star, six in all.
        feld->setText(QStringLiteral("geh€im"));
        EXPECT_EQ(feld->displayText(), QStringLiteral("******")) << qPrintable(feld->objectName());
    }
}

// The old plain value of an earlier installation opens the page, the new password
// replaces it by its hash, and two empty fields then remove the protection.
TEST_F(PasswortSeiteTest, ErstDasAltePasswortDannGehashtDannEntfernt)
{
    // Must come before Aufbauen, which creates the store that the page works with.
    KlartextAblegen(QStringLiteral("alt"));
    Aufbauen();
    EXPECT_TRUE(form.EditAltesPasswort->isEnabled());
    EXPECT_TRUE(NeueFelderGesperrt());

    form.EditNeuesPasswort2->setText(QStringLiteral("rest"));
    passwortSeite->Betreten();
    EXPECT_TRUE(form.EditNeuesPasswort2->text().isEmpty());
    EXPECT_EQ(seite.focusWidget(), form.EditAltesPasswort);

    // Leaving the old password field triggers the check. A wrong entry keeps the new fields
    // locked, the right one below opens them and moves the focus on.
    form.EditAltesPasswort->setText(QStringLiteral("falsch"));
    Verlassen(form.EditAltesPasswort);
    EXPECT_TRUE(NeueFelderGesperrt());
    EXPECT_TRUE(meldungen.empty()) << "a wrong old password is not commented on";

    form.EditAltesPasswort->setText(QStringLiteral("alt"));
    Verlassen(form.EditAltesPasswort);
    EXPECT_TRUE(NeueFelderFrei());
    EXPECT_EQ(seite.focusWidget(), form.EditNeuesPasswort1);

    form.EditNeuesPasswort1->setText(QStringLiteral("neu"));
    form.EditNeuesPasswort2->setText(QStringLiteral("neu"));
    QTest::mouseClick(form.PasswortMerken, Qt::LeftButton);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(form.EditNeuesPasswort1->text(), QStringLiteral("neu")) << "the fields keep their contents";
    // Reads the file past the store class, to see what was really written: a hash form that does
    // not contain the password.
    const QString gespeichert =
        QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).value(QStringLiteral("Paßwort")).toString();
    EXPECT_TRUE(PasswortSpeicher::IstHashForm(gespeichert));
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("neu")));
    EXPECT_TRUE(PasswortSpeicher().Passt(QStringLiteral("neu")));

    // Two empty fields agree with each other, so they pass the repetition check and mean removal.
    form.EditNeuesPasswort1->clear();
    form.EditNeuesPasswort2->clear();
    QTest::mouseClick(form.PasswortMerken, Qt::LeftButton);
    EXPECT_FALSE(speicher->IstGesetzt());
    EXPECT_FALSE(PasswortSpeicher().IstGesetzt());
    AbfrageAttrappe abfrage;
    // With the password removed the check lets the user through again without asking.
    EXPECT_EQ(SofortPruefen(*speicher, abfrage), Freigabe::Weiter);
    EXPECT_EQ(abfrage.gefragt, 0);
}

} // namespace
