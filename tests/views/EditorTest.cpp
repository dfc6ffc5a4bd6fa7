/*
 * Edits the controls of the two parameter pages as a user would and checks where each edit ends
 * up. An edit is committed when a field loses its focus, another MSN or extension is selected, the
 * page changes or the test calls the commit itself; it then shows in the bytes of abbild and on
 * the overview pages, in red where the value changed. Some edits, such as ticking a box, are
 * stored at once. Each test starts from a freshly shown example image, so the expected bytes
 * depend on the contents of Beispielanlage().
 */
#include "AnsichtFixture.h"
#include "views/Farben.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EditorTest : public ::testing::Test, public AnsichtFixture
{
protected:
    void SetUp() override
    {
        abbild = Beispielanlage();
        Anzeigen();
    }

    // The user leaves a control: its focus goes elsewhere.
    static void Verlassen(QWidget* w)
    {
        // sendEvent delivers before it returns, so the event may live on the stack and the results
        // can be checked right after. The control needs no real focus, and the window need not be
        // shown.
        QFocusEvent ereignis(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &ereignis);
    }

    // Rows count from 0 and extensions from 21. The change of row also makes the editor store the
    // extension it leaves.
    void NebenstelleWaehlen(int nummer) { uiAnschluss.abAuswahl->setCurrentIndex(nummer - 21); }
    // bedingung is a row of the condition list, with -1 for no selection. It is set after the
    // target, and the loss of focus comes last so that the commit sees both.
    void Umleiten(const QString& ziel, int bedingung)
    {
        uiAnschluss.Rufumleitung->setText(ziel);
        uiAnschluss.ComboBoxRufUmleitung->setCurrentIndex(bedingung);
        Verlassen(uiAnschluss.Rufumleitung);
    }
    // Record k belongs to extension 20 + k, so 24 is record 4.
    std::uint8_t Satz(int k, std::size_t feld) const { return abbild.SatzByte(k, feld); }
};

// One choice in the list with the two bytes and the two label texts expected from it.
struct MusikFall
{
    int position;
    std::uint8_t byte57, byte94;
    const char* music;
    const char* message;
};

TEST_F(EditorTest, MessageOnHoldAuswahl)
{
    for (const MusikFall& f : {MusikFall{0, 1, 5, "Ja", "Anschluß 25"}, MusikFall{1, 0, 0, "Nein", "Nein"},
                               MusikFall{4, 0, 3, "Nein", "Anschluß 23"}}) {
        abbild = Beispielanlage();
        // The preset 5 tells the cases apart: row 0 switches the music on and leaves byte 94 at 5,
        // row 1 clears both bytes, and row 4 replaces the 5 with 3, shown as Anschluß 23.
        abbild.MessageOnHoldSetzen(5);
        Anzeigen();
        uiGrund.ComboBoxMessageOnHold->setCurrentIndex(f.position);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test
        // emits it itself.
        emit uiGrund.ComboBoxMessageOnHold->activated(f.position);
        EXPECT_EQ(abbild[57], f.byte57) << f.position;
        EXPECT_EQ(abbild[94], f.byte94) << f.position;
        EXPECT_EQ(uiKonfiguration.MusicOnHold->text(), QString::fromUtf8(f.music)) << f.position;
        EXPECT_EQ(uiKonfiguration.MessageOnHold->text(), QString::fromUtf8(f.message)) << f.position;
    }
    EXPECT_EQ(LabelFarbe(uiKonfiguration.MessageOnHold), Rot);
}

TEST_F(EditorTest, RhythmusListeUndCodes)
{
    // The stored codes do not follow the rows: row 0 is stored as 3, and row 4, "Rhytmus 3", as 4.
    uiGrund.ComboBoxRufRhytmus->setCurrentIndex(0); // "Keiner"
    ansicht->GrundParameterUebernehmen();
    EXPECT_EQ(abbild[102], 3);
    EXPECT_EQ(uiKonfiguration.RhytmusMSN0->text(), QStringLiteral("Keiner"));
    EXPECT_EQ(LabelFarbe(uiKonfiguration.RhytmusMSN0), Rot);

    uiGrund.ComboBoxRufRhytmus->setCurrentIndex(4); // "Rhytmus 3"
    ansicht->GrundParameterUebernehmen();
    EXPECT_EQ(abbild[102], 4);

    // Loading the rhythm of another MSN moves the same list; that must not write into byte 102,
    // which belongs to the MSN just left.
    uiGrund.MSNAuswahl->setCurrentIndex(9); // MSN10 has code 3
    EXPECT_EQ(uiGrund.ComboBoxRufRhytmus->currentText(), QStringLiteral("Keiner"));
    EXPECT_EQ(abbild[102], 4);
}

TEST_F(EditorTest, RhythmusBeiFirmware199GesperrtUndNichtGespeichert)
{
    abbild = Beispielanlage(8, 199);
    Anzeigen();
    EXPECT_FALSE(uiGrund.ComboBoxRufRhytmus->isEnabled());
    // A disabled list still accepts setCurrentIndex, so the commit itself has to refuse. Otherwise
    // byte 102 would become 4, as in the test above.
    uiGrund.ComboBoxRufRhytmus->setCurrentIndex(4);
    ansicht->GrundParameterUebernehmen();
    EXPECT_EQ(abbild[102], 0);
}

TEST_F(EditorTest, TelefonnummerGepacktUndRot)
{
    uiGrund.TelefonNummer->setText(QStringLiteral("0301234"));
    Verlassen(uiGrund.TelefonNummer);
    // Two digits share a byte, the earlier one in the low half: "03" gives 0x30 and "01" gives
    // 0x10. The odd last digit 4 is filled up with F to 0xF4, and the unused byte is 0xFF.
    EXPECT_EQ(std::vector<int>(abbild.Daten().begin() + 7, abbild.Daten().begin() + 12),
              (std::vector<int>{0x30, 0x10, 0x32, 0xF4, 0xFF}));
    EXPECT_EQ(uiKonfiguration.MSN0->text(), QStringLiteral("0301234"));
    EXPECT_EQ(LabelFarbe(uiKonfiguration.MSN0), Rot);
    EXPECT_EQ(LabelFarbe(uiKonfiguration.MSN1), Schwarz);
}

TEST_F(EditorTest, LeereNummerLoeschtMSN)
{
    uiGrund.TelefonNummer->clear();
    Verlassen(uiGrund.TelefonNummer);
    for (std::size_t a = 7; a < 12; ++a)
        EXPECT_EQ(abbild[a], 0xFF) << a;
    EXPECT_EQ(uiKonfiguration.MSN0->text(), QString());
}

TEST_F(EditorTest, MSNWechselSpeichertDieAlteZuerst)
{
    // The field never loses its focus here: the change of selection alone must store 555 under MSN
    // 1 before the field is loaded with MSN 2. In the wrong order, 555 would land in MSN 2 or be
    // lost.
    uiGrund.TelefonNummer->setText(QStringLiteral("555"));
    uiGrund.MSNAuswahl->setCurrentIndex(1);
    EXPECT_EQ(abbild.MSN(1), QStringLiteral("555"));
    EXPECT_EQ(abbild.MSN(2), QStringLiteral("4711002"));
    EXPECT_EQ(uiGrund.TelefonNummer->text(), QStringLiteral("4711002"));
}

TEST_F(EditorTest, ZuordnungsKastenSetztBitUndRoteZelle)
{
    uiGrund.MSNAuswahl->setCurrentIndex(1); // MSN 2 rings at 23 only
    uiGrund.Zuordnung25->click();
    // Extension 25 is bit 4, added to bit 2 of extension 23; the second click takes only bit 4
    // away again.
    EXPECT_EQ(abbild.MSNZuordnung(2), 0b0001'0100);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixZuordnung"), 2, 5), Rot);
    uiGrund.Zuordnung25->click();
    EXPECT_EQ(abbild.MSNZuordnung(2), 0b0000'0100);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixZuordnung"), 2, 5), Weiss);
}

TEST_F(EditorTest, UmleitungBesetztAuf22)
{
    NebenstelleWaehlen(24);
    Umleiten(QStringLiteral("22"), 1);
    // A diversion on busy leaves byte 3 at 0 and puts the target into byte 23 as its number less
    // 20, so 22 becomes 2. Bytes 24 and 25 belong to the diversion after a number of rings.
    EXPECT_EQ(Satz(4, 3), 0);
    EXPECT_EQ(Satz(4, 23), 2);
    EXPECT_EQ(Satz(4, 24), 0);
    EXPECT_EQ(Satz(4, 25), 0);
    EXPECT_EQ(uiZuordnung.Rufumleitung24->text(), QStringLiteral("22"));
    EXPECT_EQ(uiZuordnung.RufUmlKennung24->text(), QStringLiteral("(besetzt)"));
    EXPECT_EQ(LabelFarbe(uiZuordnung.RufUmlKennung24), Rot);
    EXPECT_EQ(LabelFarbe(uiZuordnung.Rufumleitung24), Rot);
}

// An own extension typed while the condition list had no selection (as after a read that
// ended in a time-out) is not stored, so it must not look changed either.
TEST_F(EditorTest, NichtGespeicherteUmleitungBleibtUnveraendertAngezeigt)
{
    NebenstelleWaehlen(24);
    const QString vorher = uiZuordnung.Rufumleitung24->text();
    const auto satz = abbild.Bereich(abbild.SatzAdresse(4), std::size_t(abbild.SatzLaenge()));
    const std::vector<std::uint8_t> bytesVorher(satz.begin(), satz.end());
    Umleiten(QStringLiteral("22"), -1);
    EXPECT_EQ(uiZuordnung.Rufumleitung24->text(), vorher);
    EXPECT_EQ(LabelFarbe(uiZuordnung.Rufumleitung24), Schwarz);
    EXPECT_EQ(std::vector<std::uint8_t>(satz.begin(), satz.end()), bytesVorher);
}

TEST_F(EditorTest, UmleitungNachFuenfRufenAuf24)
{
    NebenstelleWaehlen(23);
    Umleiten(QStringLiteral("24"), 4);
    EXPECT_EQ(Satz(3, 3), 0);
    // Byte 24 holds the target, 24 - 20 = 4, and byte 25 the number of rings, 5 for row 4 of the
    // list.
    EXPECT_EQ(Satz(3, 24), 4);
    EXPECT_EQ(Satz(3, 25), 5);
    EXPECT_EQ(uiZuordnung.RufUmlKennung23->text(), QStringLiteral("(5 Rufe)"));
}

TEST_F(EditorTest, ExterneNummerNachBesetztLoeschtBedingteBytes)
{
    NebenstelleWaehlen(21); // busy to 22 in the example
    ASSERT_EQ(uiAnschluss.Rufumleitung->text(), QStringLiteral("22"));
    Umleiten(QStringLiteral("0301234"), -1);
    // An outside number is marked by 1 in byte 3, with the digits stored separately. The busy
    // target from before must be cleared, or two diversions would stand in the record at once.
    EXPECT_EQ(Satz(1, 3), 1);
    EXPECT_EQ(Satz(1, 23), 0);
    EXPECT_EQ(Satz(1, 24), 0);
    EXPECT_EQ(Satz(1, 25), 0);
    EXPECT_EQ(abbild.Umleitungsnummer(1), QStringLiteral("0301234"));
}

TEST_F(EditorTest, NichtVorhandeneNebenstelleIstExterneNummer)
{
    NebenstelleWaehlen(22);
    Umleiten(QStringLiteral("29"), 0);
    EXPECT_EQ(Satz(2, 3), 1);
    EXPECT_EQ(abbild.Umleitungsnummer(2), QStringLiteral("29"));

    // With three extensions the last is 23, so 25, an extension in the larger example, is now
    // treated as an outside number.
    abbild = Beispielanlage(3);
    Anzeigen();
    NebenstelleWaehlen(22);
    Umleiten(QStringLiteral("25"), 0);
    EXPECT_EQ(Satz(2, 3), 1);
    EXPECT_EQ(abbild.Umleitungsnummer(2), QStringLiteral("25"));
}

// Typing the target stores each state at once; the second digit of an own extension
// offers the conditions starting with "sofort", and leaving the field stores it.
TEST_F(EditorTest, TippenEinerNebenstelleBietetSofortAn)
{
    NebenstelleWaehlen(26);
    QTest::keyClicks(uiAnschluss.Rufumleitung, QStringLiteral("2"));
    // A lone 2 is no extension yet and counts as an outside number, for which no condition can be
    // chosen.
    EXPECT_EQ(Satz(6, 3), 1);
    EXPECT_FALSE(uiAnschluss.ComboBoxRufUmleitung->isEnabled());
    QTest::keyClicks(uiAnschluss.Rufumleitung, QStringLiteral("7"));
    EXPECT_TRUE(uiAnschluss.ComboBoxRufUmleitung->isEnabled());
    EXPECT_EQ(uiAnschluss.ComboBoxRufUmleitung->currentIndex(), 0);
    EXPECT_EQ(uiZuordnung.RufUmlKennung26->text(), QStringLiteral("(sofort)"));
    EXPECT_EQ(LabelFarbe(uiZuordnung.RufUmlKennung26), Rot);
    EXPECT_EQ(uiAnschluss.Rufumleitung->text(), QStringLiteral("27"));
    Verlassen(uiAnschluss.Rufumleitung);
    // An immediate diversion keeps the full number 27 in byte 3, not the number less 20 as the
    // conditional ones do.
    EXPECT_EQ(Satz(6, 3), 27);
}

TEST_F(EditorTest, EinstelligePINLinksAufgefuellt)
{
    NebenstelleWaehlen(22);
    uiAnschluss.PIN->setText(QStringLiteral("7"));
    Verlassen(uiAnschluss.PIN);
    EXPECT_EQ(uiAnschluss.PIN->text(), QStringLiteral("0007"));
    // "0007" is packed like the phone numbers, the earlier digit in the low half: 00 gives 0x00
    // and 07 gives 0x70.
    EXPECT_EQ(Satz(2, 5), 0x00);
    EXPECT_EQ(Satz(2, 6), 0x70);
    EXPECT_EQ(werte.PIN[2], QStringLiteral("0007"));
}

TEST_F(EditorTest, EinheitenInDenGebuehrenblock)
{
    uiGebuehren.Einheiten22->setText(QStringLiteral("17"));
    werte.Einheiten[2] = 17;
    NebenstelleWaehlen(22);
    EXPECT_EQ(uiAnschluss.GebuehrenEinheiten->text(), QStringLiteral("17"));
    uiAnschluss.GebuehrenEinheiten->setText(QStringLiteral("300"));
    Verlassen(uiAnschluss.GebuehrenEinheiten);
    // 300 is 0x012C, stored with the low byte first.
    EXPECT_EQ(abbild[803], 0x2C);
    EXPECT_EQ(abbild[804], 0x01);
    EXPECT_EQ(werte.Einheiten[2], 300);
    EXPECT_EQ(uiGebuehren.Einheiten22->text(), QStringLiteral("300"));
    EXPECT_EQ(LabelFarbe(uiGebuehren.Einheiten22), Rot);
}

TEST_F(EditorTest, EinheitenfeldNimmtNurBis65535)
{
    NebenstelleWaehlen(22);
    uiAnschluss.GebuehrenEinheiten->clear();
    // The last 0 would make 70000, above 65535, so that key is refused and 7000 stays.
    QTest::keyClicks(uiAnschluss.GebuehrenEinheiten, QStringLiteral("70000"));
    EXPECT_EQ(uiAnschluss.GebuehrenEinheiten->text(), QStringLiteral("7000"));
    uiAnschluss.GebuehrenEinheiten->clear();
    QTest::keyClicks(uiAnschluss.GebuehrenEinheiten, QStringLiteral("65535"));
    EXPECT_EQ(uiAnschluss.GebuehrenEinheiten->text(), QStringLiteral("65535"));
}

TEST_F(EditorTest, NebenstellenWechselSpeichertDieAlteZuerst)
{
    // No loss of focus again: selecting 22 has to write the 3 into the record of 21, and then load
    // 22's own value without carrying the 3 over.
    uiAnschluss.BerechtigungsAuswahl->setCurrentIndex(3);
    NebenstelleWaehlen(22);
    EXPECT_EQ(Satz(1, 1), 3);
    EXPECT_EQ(uiBerechtigungen.Berechtigung21->text(), QStringLiteral("Ankommend"));
    EXPECT_EQ(LabelFarbe(uiBerechtigungen.Berechtigung21), Rot);
    EXPECT_EQ(uiAnschluss.BerechtigungsAuswahl->currentIndex(), 2); // 22's own value
    EXPECT_EQ(Satz(2, 1), 2);
}

TEST_F(EditorTest, KaestchenUndDienstMitRotemHaken)
{
    NebenstelleWaehlen(22);
    uiAnschluss.GebuehrenImpuls->click();
    EXPECT_EQ(Satz(2, 4), 1);
    EXPECT_EQ(KastenFarbe(QStringLiteral("ImpulsMatrix22")), Rot);
    // This box is ticked in the example, so the click clears it: the byte falls to 0 and the tick
    // is wiped to white, not drawn in red.
    uiAnschluss.SpontaneAmtsholung->click();
    EXPECT_EQ(Satz(2, 17), 0);
    EXPECT_EQ(KastenFarbe(QStringLiteral("Amtsholung22")), Weiss);

    uiAnschluss.DienstAuswahl->setCurrentIndex(4);
    emit uiAnschluss.DienstAuswahl->activated(4);
    EXPECT_EQ(Satz(2, 2), 4);
    EXPECT_EQ(uiBerechtigungen.Dienst22->text(), QStringLiteral("Anrufbeantworter"));
    EXPECT_EQ(LabelFarbe(uiBerechtigungen.Dienst22), Rot);
}

// Neither field has lost its focus, and only one page is passed in, yet the edits of both editors
// must be stored.
TEST_F(EditorTest, UnterseitenwechselUebernimmtBeideEditoren)
{
    uiGrund.TelefonNummer->setText(QStringLiteral("99"));
    uiAnschluss.BerechtigungsAuswahl->setCurrentIndex(4);
    ansicht->ParametrierungPageChange(anschlussParameter);
    EXPECT_EQ(abbild.MSN(1), QStringLiteral("99"));
    EXPECT_EQ(Satz(1, 1), 4);
}

} // namespace

namespace {

// The window tears its views down before its controls; a control losing its focus then
// must not reach the editors any more.
TEST_F(EditorTest, NachDemAbbauErreichtKeinSteuerelementDieEditoren)
{
    const auto vorher = abbild.Daten();
    // Only the view goes; the controls live on in the fixture and keep sending signals. A
    // connection or event filter left behind would call into the destroyed view or change the
    // image.
    ansicht.reset();
    uiGrund.TelefonNummer->setText(QStringLiteral("123"));
    Verlassen(uiGrund.TelefonNummer);
    uiAnschluss.GebuehrenImpuls->click();
    uiAnschluss.abAuswahl->setCurrentIndex(3);
    EXPECT_EQ(abbild.Daten(), vorher);
}

} // namespace
