/*
 * Fills an example image, shows it and reads the texts, colours and enabled states of the overview
 * pages. Values just shown are black, edited ones are red, and cells of absent ports have a colour
 * of their own. Several tests show two configurations one after the other, because the widgets
 * live on between them and must not keep anything from the first. A test has to call Anzeigen
 * after changing the image, as the widgets are compared after that call.
 */
#include "AnsichtFixture.h"
#include "views/Farben.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class UebersichtTest : public ::testing::Test, public AnsichtFixture
{
};

QString Text(const QLabel* l)
{
    // The label is used unchecked, so the name it was looked up by must exist.
    return l->text();
}

TEST_F(UebersichtTest, KonfigurationZeigtGrundblockInSchwarz)
{
    abbild = Beispielanlage();
    Anzeigen();
    // Pairs of label name and expected text. A row without a number, such as MSN2, shows an empty
    // rhythm as well, whereas "Keiner" in MSN9 is a real setting.
    const std::vector<std::pair<const char*, const char*>> erwartet{
        {"Protokoll", "DSS1"}, {"Anschlussart", "Anlagenanschluß"}, {"S0Extern", "1"},
        {"S0Intern", "1"}, {"abSchnittstellen", "8"}, {"Firmware", "2.0"},
        {"MusicOnHold", "Nein"}, {"MessageOnHold", "Nein"},
        {"MSN0", "4711001"}, {"RhytmusMSN0", "Standard"},
        {"MSN1", "4711002"}, {"RhytmusMSN1", "Rhythmus 1"},
        {"MSN2", ""}, {"RhytmusMSN2", ""},
        {"MSN9", "4711010"}, {"RhytmusMSN9", "Keiner"}};
    for (const auto& [name, text] : erwartet) {
        const QLabel* l = Label(QString::fromLatin1(name));
        // The texts contain ß and so need decoding as UTF-8; the names are plain ASCII.
        EXPECT_EQ(Text(l), QString::fromUtf8(text)) << name;
        EXPECT_EQ(LabelFarbe(l), Schwarz) << name;
    }
}

TEST_F(UebersichtTest, Firmware199ZeigtRhythmusNichtVerfuegbar)
{
    abbild = Beispielanlage(8, 199);
    Anzeigen();
    EXPECT_EQ(Text(Label(QStringLiteral("RhytmusMSN0"))), QStringLiteral("n.v."));
    EXPECT_EQ(Text(Label(QStringLiteral("RhytmusMSN9"))), QStringLiteral("n.v."));
    // The third row has no number, so it stays empty instead of showing "n.v." like the others.
    EXPECT_EQ(Text(Label(QStringLiteral("RhytmusMSN2"))), QString());
    EXPECT_FALSE(uiGrund.ComboBoxRufRhytmus->isEnabled());
    EXPECT_FALSE(uiAnschluss.ComboBoxRufUmleitung->isEnabled());
}

TEST_F(UebersichtTest, MusikHatVorrangVorMessageOnHold)
{
    abbild = Beispielanlage();
    // Both settings are made at once, although just one can apply. Music wins, and the message is
    // shown as "Nein" with index 0 despite the 3 in the image.
    abbild.MusicOnHoldSetzen(true);
    abbild.MessageOnHoldSetzen(3);
    Anzeigen();
    EXPECT_EQ(Text(uiKonfiguration.MusicOnHold), QStringLiteral("Ja"));
    EXPECT_EQ(Text(uiKonfiguration.MessageOnHold), QStringLiteral("Nein"));
    EXPECT_EQ(uiGrund.ComboBoxMessageOnHold->currentIndex(), 0);
}

TEST_F(UebersichtTest, ZuordnungUmleitungenUndMatrix)
{
    abbild = Beispielanlage();
    Anzeigen();
    EXPECT_EQ(Text(uiZuordnung.Rufumleitung21), QStringLiteral("22"));
    EXPECT_EQ(Text(uiZuordnung.RufUmlKennung21), QStringLiteral("(besetzt)"));
    // 22 forwards to an outside number, so the marker next to it stays empty. 21 forwards to port
    // 22 and names its condition.
    EXPECT_EQ(Text(uiZuordnung.Rufumleitung22), QStringLiteral("0301234"));
    EXPECT_EQ(Text(uiZuordnung.RufUmlKennung22), QString());
    // Index 1 is the busy condition, matching the "(besetzt)" shown for 21.
    EXPECT_EQ(werte.UmleitungsBedingung[1], 1);

    const QString matrix = QStringLiteral("MSNMatrixZuordnung");
    // The cell is given as number first, then port, both counted from 1: (10, 8) is the tenth
    // number on port 28.
    EXPECT_EQ(ZellFarbe(matrix, 1, 1), Schwarz);
    EXPECT_EQ(ZellFarbe(matrix, 1, 2), Schwarz);
    EXPECT_EQ(ZellFarbe(matrix, 2, 3), Schwarz);
    EXPECT_EQ(ZellFarbe(matrix, 10, 8), Schwarz);
    EXPECT_EQ(ZellFarbe(matrix, 2, 1), Weiss);
    EXPECT_EQ(ZellFarbe(matrix, 10, 2), Weiss);
    EXPECT_TRUE(werte.Zuordnung[10][8]);
}

TEST_F(UebersichtTest, BerechtigungenUndEinzelkaesten)
{
    abbild = Beispielanlage();
    Anzeigen();
    EXPECT_EQ(Text(uiBerechtigungen.Berechtigung21), QStringLiteral("Inland"));
    EXPECT_EQ(Text(uiBerechtigungen.Berechtigung22), QStringLiteral("Ortsgespräch"));
    EXPECT_EQ(Text(uiBerechtigungen.Dienst23), QStringLiteral("Fax G3"));
    // The two ports are set the opposite way round in the two columns, so mixing up rows or
    // columns would show.
    EXPECT_EQ(KastenFarbe(QStringLiteral("ImpulsMatrix21")), Schwarz);
    EXPECT_EQ(KastenFarbe(QStringLiteral("ImpulsMatrix22")), Weiss);
    EXPECT_EQ(KastenFarbe(QStringLiteral("Amtsholung22")), Schwarz);
    EXPECT_EQ(KastenFarbe(QStringLiteral("Amtsholung21")), Weiss);
}

TEST_F(UebersichtTest, AnklopfenMatrizen)
{
    abbild = Beispielanlage();
    Anzeigen();
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 1, 1), Schwarz);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 10, 1), Schwarz);
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 9, 1), Weiss);
    // The first index is the port that knocks, the second the one it knocks at: 22 may knock at
    // 21, 23 may not.
    EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 2, 1), Schwarz);
    EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 3, 1), Weiss);
}

TEST_F(UebersichtTest, DreiPortsSperrenZeilenSpaltenUndListen)
{
    abbild = Beispielanlage(3);
    Anzeigen();
    EXPECT_EQ(Text(uiKonfiguration.abSchnittstellen), QStringLiteral("3"));
    // Ports 24 to 28 don't exist here. They must be locked in each matrix, and in the port matrix
    // both as column and as row.
    for (int r = 4; r <= 8; ++r) {
        EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixZuordnung"), 1, r), Gesperrt()) << r;
        EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixAnklopfen"), 10, r), Gesperrt()) << r;
        EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 1, r), Gesperrt()) << r;
        EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), r, 1), Gesperrt()) << r;
        EXPECT_EQ(KastenFarbe(QStringLiteral("ImpulsMatrix%1").arg(20 + r)), Gesperrt()) << r;
        EXPECT_FALSE(Element<QCheckBox>(QStringLiteral("Zuordnung%1").arg(20 + r))->isEnabled());
        EXPECT_FALSE(Label(QStringLiteral("Bezeichnung%1b").arg(20 + r))->isEnabled());
    }
    // A cell between two existing ports stays white, so the locking doesn't reach too far.
    EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 2, 3), Weiss);
    EXPECT_EQ(uiAnschluss.abAuswahl->count(), 3);
    EXPECT_EQ(uiAnschluss.abAuswahl->itemText(2), QStringLiteral("Anschluß 23"));
    // Two entries come before the ports, so 3 ports give 5 entries and 8 ports give 10.
    EXPECT_EQ(uiGrund.ComboBoxMessageOnHold->count(), 5);
}

// After a 3-port system, an 8-port configuration gets all its rows, columns and entries
// back instead of staying cut down to three ports.
TEST_F(UebersichtTest, AchtPortsNachDreiPortsWiederVollstaendig)
{
    // Shown first so that the widgets are really cut down before the larger configuration arrives.
    abbild = Beispielanlage(3);
    Anzeigen();
    abbild = Beispielanlage(8);
    abbild.DienstSetzen(5, 0);
    // Bit 0 stands for 21, so bit 4 is 25.
    abbild.AnklopfenAnschluesseSetzen(1, 0b0001'0000); // 25 may knock at 21
    abbild.GebuehrenimpulsSetzen(6, true);
    Anzeigen();

    EXPECT_EQ(uiAnschluss.abAuswahl->count(), 8);
    EXPECT_EQ(uiAnschluss.abAuswahl->itemText(7), QStringLiteral("Anschluß 28"));
    EXPECT_EQ(uiGrund.ComboBoxMessageOnHold->count(), 10);
    // With two entries ahead of the ports, port 8 is found at index 9.
    EXPECT_EQ(uiGrund.ComboBoxMessageOnHold->itemText(9), QStringLiteral("Anschluß 28"));
    for (int r = 4; r <= 8; ++r) {
        EXPECT_TRUE(Element<QCheckBox>(QStringLiteral("Zuordnung%1").arg(20 + r))->isEnabled());
        EXPECT_TRUE(Label(QStringLiteral("Bezeichnung%1a").arg(20 + r))->isEnabled());
        // White rather than the locked colour: the cell is back in use but has no assignment.
        EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixZuordnung"), 1, r), Weiss) << r;
    }
    EXPECT_EQ(ZellFarbe(QStringLiteral("MSNMatrixZuordnung"), 10, 8), Schwarz);
    EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 5, 1), Schwarz);
    EXPECT_EQ(ZellFarbe(QStringLiteral("abMatrixAnklopfen"), 4, 1), Weiss);
    EXPECT_EQ(KastenFarbe(QStringLiteral("ImpulsMatrix26")), Schwarz);
    EXPECT_EQ(KastenFarbe(QStringLiteral("Amtsholung27")), Weiss);

    // The first character of an entry carries its state: 1 for 25, whose bit was set above, and 0
    // for 28.
    QStringList eintraege;
    for (int i = 0; i < uiAnschluss.ListBoxAnklopfen->count(); ++i)
        eintraege << uiAnschluss.ListBoxAnklopfen->item(i)->text();
    EXPECT_TRUE(eintraege.contains(QStringLiteral("1Nebenstelle 25")));
    EXPECT_TRUE(eintraege.contains(QStringLiteral("0Nebenstelle 28")));
}

TEST_F(UebersichtTest, AbwesendePortsZeigenKeineAltenWerte)
{
    abbild = Beispielanlage(8);
    Anzeigen();
    // Port 25 had texts in the first display. With 3 ports they must be emptied, not merely left
    // standing.
    abbild = Beispielanlage(3);
    Anzeigen();
    EXPECT_EQ(Text(uiBerechtigungen.Berechtigung25), QString());
    EXPECT_EQ(Text(uiZuordnung.Rufumleitung25), QString());
}

TEST_F(UebersichtTest, NeueAnzeigeMachtRoteWerteWiederSchwarz)
{
    abbild = Beispielanlage();
    Anzeigen();
    uiAnschluss.BerechtigungsAuswahl->setCurrentIndex(4);
    ansicht->AnschlussParameterUebernehmen();
    ASSERT_EQ(LabelFarbe(uiBerechtigungen.Berechtigung21), Rot);
    // The image is not reloaded, so the edited value stays and just its colour goes back. Index 4
    // still reads "Keine".
    Anzeigen();
    EXPECT_EQ(LabelFarbe(uiBerechtigungen.Berechtigung21), Schwarz);
    EXPECT_EQ(Text(uiBerechtigungen.Berechtigung21), QStringLiteral("Keine"));
}

} // namespace
