/*
 * Checks the switch that enables or disables controls while a job runs, using the real forms in
 * one widget tree. The fixture builds the tree, puts the controls into the opposite state, calls
 * the switch and then asks by object name whether a control followed. Firmware number, number of
 * extensions and call-forwarding target vary between the cases, because they decide which controls
 * take part. Other tests run the switch without the parameter pages, compare the complete list of
 * controls, and try the rule for the forwarding target by itself.
 */
#include "app/SteuerelementeFreigeben.h"

#include "ui_HauptFenster.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabINIDatei.h"
#include "ui_TabParametrierung.h"
#include "ui_TabPasswort.h"
#include "ui_ZeitParametrierung.h"
#include "ui_abParametrierung.h"

#include <gtest/gtest.h>

namespace {

// The main window's widget tree as far as the busy switch is concerned: the main form with
// the parameter page and its sub-pages and the program parameters page, from the real forms.
class SteuerelementeFreigebenTest : public ::testing::Test
{
protected:
    SteuerelementeFreigebenTest()
    {
        // The order matters: a tab widget exists only after setupUi of the form that contains it,
        // so the main form comes before its pages and the parameter page before its sub-pages.
        haupt.setupUi(&fenster);
        Seite(haupt.MainPageControl, parametrierung, QStringLiteral("Anlagen-Parameter"));
        Seite(parametrierung.ParametrierungPageControl, msn, QStringLiteral("Grund-Parameter"));
        Seite(parametrierung.ParametrierungPageControl, ab, QStringLiteral("Anschluß-Parameter"));
        Seite(parametrierung.ParametrierungPageControl, zeit, QStringLiteral("Zeitsteuerung"));
        Seite(parametrierung.ParametrierungPageControl, passwort, QStringLiteral("Paßwort ändern"));
        Seite(haupt.MainPageControl, programm, QStringLiteral("Programm-Parameter"));
    }

    // A template because the generated form classes have setupUi in common but no base class.
    // Inside it the parameter Ui hides the namespace of the same name.
    template <typename Ui> static void Seite(QTabWidget* reiter, Ui& ui, const QString& titel)
    {
        auto* seite = new QWidget;
        ui.setupUi(seite);
        // addTab makes the tab widget the owner, so the page is deleted together with fenster.
        reiter->addTab(seite, titel);
    }

    QWidget* Steuerelement(const QString& name) const
    {
        auto* w = fenster.findChild<QWidget*>(name);
        // A misspelt name is reported here with its text. ASSERT_NE is not possible in a function
        // that returns a value.
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }

    // Every control starts in the opposite state, so a control the switch leaves alone
    // is seen as untouched.
    void Schalten(bool ein, const FreigabeUmstaende& umstaende)
    {
        // Done for every widget, not just the window, so that each one carries its own disabled
        // flag; Geschaltet() reads exactly this flag.
        for (QWidget* w : fenster.findChildren<QWidget*>())
            w->setEnabled(!ein);
        SteuerelementeFreigeben(fenster, ein, umstaende, Formulare());
    }

    // The pointers refer to members of the fixture, so the result must not outlive it.
    FreigabeFormulare Formulare() const { return {&haupt, &parametrierung, &ab}; }

    bool Geschaltet(const QString& name, bool ein) const
    {
        // isEnabled() would not do, because it is also false below a disabled parent.
        // ParametrierungPageControl is not switched, so after switching on it is still disabled
        // and everything on its pages would look untouched. The negation binds first: "not
        // disabled by itself" is compared with ein.
        return !Steuerelement(name)->testAttribute(Qt::WA_ForceDisabled) == ein;
    }

    QWidget fenster;
    Ui::HauptFenster haupt;
    Ui::TabParametrierung parametrierung;
    Ui::MSNParametrierung msn;
    Ui::abParametrierung ab;
    Ui::ZeitParametrierung zeit;
    Ui::TabPasswort passwort;
    Ui::TabINIDatei programm;
};

// A firmware number and which of the dependent controls the switch may touch with it.
struct FirmwareFall
{
    int firmware;
    bool anklopfen;   // ListBoxAnklopfen follows the busy state
    bool rufRhythmus; // ComboBoxRufRhytmus and, for an own target, ComboBoxRufUmleitung follow
};

class FirmwareStufen : public SteuerelementeFreigebenTest,
                       public ::testing::WithParamInterface<FirmwareFall>
{};

TEST_P(FirmwareStufen, NurVorhandeneFunktionenFolgenDemBelegtZustand)
{
    const FirmwareFall& fall = GetParam();
    // 22 is an own extension when there are eight, so ComboBoxRufUmleitung depends on the firmware
    // alone here.
    ab.Rufumleitung->setText(QStringLiteral("22"));
    for (const bool ein : {false, true}) {
        Schalten(ein, {fall.firmware, 8});
        for (const char* name : {"MainPageControl", "LesenButton", "ZyklischNeuLesen", "OeffnenButton",
                                 "DruckenButton", "GebuehrenUebertragen", "Rufumleitung", "PIN",
                                 "ComboBoxMessageOnHold", "Zuordnung28", "EditUhrzeit6", "SaSo1",
                                 "ButtonDurchsuchen3", "COMSchnittstelle", "ZuordnenButton", "UpDownWartezeit",
                                 "FontComboBox"})
            EXPECT_TRUE(Geschaltet(QString::fromLatin1(name), ein)) << name << " " << ein;
        // A control left alone still has the opposite state, so Geschaltet() returns false in both
        // directions. That is the expected result where the table says false, for example for
        // firmware 194.
        EXPECT_EQ(Geschaltet(QStringLiteral("ListBoxAnklopfen"), ein), fall.anklopfen) << ein;
        EXPECT_EQ(Geschaltet(QStringLiteral("ComboBoxRufRhytmus"), ein), fall.rufRhythmus) << ein;
        EXPECT_EQ(Geschaltet(QStringLiteral("ComboBoxRufUmleitung"), ein), fall.rufRhythmus) << ein;
    }
}

// 194 and 195 lie on either side of the step for ListBoxAnklopfen. 195 also shows that the cadence
// boxes come later; with 200 they follow too.
INSTANTIATE_TEST_SUITE_P(Firmware, FirmwareStufen,
                         ::testing::Values(FirmwareFall{194, false, false},
                                           FirmwareFall{195, true, false},
                                           FirmwareFall{200, true, true}));

TEST_F(SteuerelementeFreigebenTest, DreiAnschluesseSchaltenNurIhreZuordnungen)
{
    ab.Rufumleitung->setText(QStringLiteral("24"));
    Schalten(true, {200, 3});
    // Three extensions end at 21 + 3 - 1 = 23, so Zuordnung21 to Zuordnung23 are enabled and 24 to
    // 28 stay disabled.
    for (int n = 21; n <= 28; ++n)
        EXPECT_EQ(Geschaltet(QStringLiteral("Zuordnung%1").arg(n), true), n <= 23) << n;
    // 24 is no extension of a three-port system: its cadence choice stays as it was.
    EXPECT_FALSE(Geschaltet(QStringLiteral("ComboBoxRufUmleitung"), true));
    // Shows that the firmware does allow cadences, so the box above was left out because of the
    // target.
    EXPECT_TRUE(Geschaltet(QStringLiteral("ComboBoxRufRhytmus"), true));
}

TEST_F(SteuerelementeFreigebenTest, LeeresRufumleitungszielLaesstDieAuswahlInRuhe)
{
    // An empty target is no own extension. Switching off starts with everything enabled, so the
    // box has to remain enabled.
    ab.Rufumleitung->clear();
    Schalten(false, {200, 8});
    EXPECT_FALSE(Geschaltet(QStringLiteral("ComboBoxRufUmleitung"), false));
    EXPECT_TRUE(Geschaltet(QStringLiteral("ComboBoxRufRhytmus"), false));
}

TEST_F(SteuerelementeFreigebenTest, NichtGelisteteSteuerelementeBehaltenIhrenZustand)
{
    Schalten(true, {200, 8});
    // Similar names behave differently: UpDownWartezeit and MainPageControl follow the switch,
    // while UpDownWarteZeitStoerung and ParametrierungPageControl keep their state.
    for (const char* name : {"UpDownWarteZeitStoerung", "ZeitenSpeichern", "PasswortMerken",
                             "ParametrierungPageControl", "LabelZyklischNeuLesen"})
        EXPECT_FALSE(Geschaltet(QString::fromLatin1(name), true)) << name;
}

// Before the parameter pages are built only the main form's buttons exist: the switch
// must still reach every control that is there.
TEST(SteuerelementeFreigeben, FehlendeSeitenLassenDieVorhandenenNichtAus)
{
    QWidget fenster;
    Ui::HauptFenster haupt;
    haupt.setupUi(&fenster);
    Ui::TabINIDatei programm;
    auto* seite = new QWidget;
    programm.setupUi(seite);
    haupt.MainPageControl->addTab(seite, QStringLiteral("Programm-Parameter"));
    QStringList vorhanden{QStringLiteral("LesenButton"), QStringLiteral("FontComboBox")};
    // Schalten() is not used here, so the sequence itself makes sure that a change in both
    // directions is seen.
    for (const bool ein : {false, true, false}) {
        // The null pointers take the places of the parameter page and the extension form.
        // isEnabled() is good enough afterwards, since MainPageControl, the parent of the page, is
        // switched along.
        SteuerelementeFreigeben(fenster, ein, {200, 8}, {&haupt, nullptr, nullptr});
        for (const QString& name : vorhanden)
            EXPECT_EQ(fenster.findChild<QWidget*>(name)->isEnabled(), ein) << qPrintable(name) << " " << ein;
        // ending is orderly during every job
        EXPECT_TRUE(haupt.BeendenButton->isEnabled()) << ein;
    }
}

TEST_F(SteuerelementeFreigebenTest, ReihenfolgeDerSteuerelemente)
{
    // An own extension as target brings ComboBoxRufUmleitung into the list; the count of three
    // limits the Zuordnung controls to 21 to 23.
    ab.Rufumleitung->setText(QStringLiteral("21"));
    QStringList namen;
    for (const QWidget* w : FreigabeSteuerelemente(fenster, {200, 3}, Formulare()))
        namen << w->objectName();
    QStringList erwartet{"MainPageControl", "OeffnenButton", "SpeichernButton", "SchreibenButton",
                         "DruckenButton", "LesenButton", "ZyklischNeuLesen", "HilfeButton",
                         "MSNAuswahl", "TelefonNummer", "Zuordnung21",
                         "Zuordnung22", "Zuordnung23", "abAuswahl", "GebuehrenImpuls",
                         "SpontaneAmtsholung", "BerechtigungsAuswahl", "DienstAuswahl",
                         "GebuehrenEinheiten", "GebuehrenUebertragen", "Rufumleitung",
                         "ComboBoxRufUmleitung", "ComboBoxRufRhytmus", "ListBoxAnklopfen", "PIN",
                         "ComboBoxMessageOnHold"};
    // Five kinds of control in six rows of the time page, 30 names in all.
    for (const char* reihe : {"EditUhrzeit", "EditDateiname", "MoFr", "SaSo", "ButtonDurchsuchen"})
        for (int zeile = 1; zeile <= 6; ++zeile)
            erwartet << QString::fromLatin1(reihe) + QString::number(zeile);
    erwartet << "COMSchnittstelle" << "ZuordnenButton" << "ComboAktionDiagnose" << "WartezeitEingabe"
             << "WarteZeitStoerung" << "UpDownWartezeit" << "CheckBoxDruckenMitRand"
             << "FontComboBox";
    // the switch walks the widget tree, whose order the forms decide
    namen.sort();
    // With both lists sorted the comparison still finds missing, extra and doubled names, but no
    // longer a changed order.
    erwartet.sort();
    EXPECT_EQ(namen, erwartet);
}

// A forwarding target as typed, the number of extensions and whether the target is one of them.
struct ZielFall
{
    const char* ziel;
    int anschluesse;
    bool eigener;
};

class Rufumleitungsziel : public ::testing::TestWithParam<ZielFall>
{};

TEST_P(Rufumleitungsziel, EigenerAnschlussNurZwischen21UndLetztem)
{
    const ZielFall& fall = GetParam();
    EXPECT_EQ(RufumleitungZielIstEigenerAnschluss(QString::fromUtf8(fall.ziel), fall.anschluesse),
              fall.eigener);
}

// The upper limit moves with the count: 28 for eight extensions, 23 for three, so 29 and 24 are
// just outside. Leading zeros do not count, so "0022" is 22. "1;" gives 1 * 10 + 11 = 21, the
// first extension.
INSTANTIATE_TEST_SUITE_P(
    Ziele, Rufumleitungsziel,
    ::testing::Values(ZielFall{"", 8, false}, ZielFall{"20", 8, false}, ZielFall{"21", 8, true},
                      ZielFall{"28", 8, true}, ZielFall{"29", 8, false}, ZielFall{"23", 3, true},
                      ZielFall{"24", 3, false}, ZielFall{"0022", 8, true},
                      ZielFall{"089123", 8, false},
                      // characters are not checked: ';' counts as the digit 11
                      ZielFall{"1;", 8, true},
                      // far too long for any integer: must neither overflow nor match
                      ZielFall{"2200000000000000000000000000000000000000022", 8, false},
                      ZielFall{"-", 8, false}));

} // namespace
