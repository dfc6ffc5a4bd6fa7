/*
 * Checks how stored settings become the texts of an overview: the target, label and condition of a
 * call diversion, the rhythm, the message on hold and the names of codes. Anlage prepares an image
 * for a number of ports and a firmware, the diversion tests write their settings into it, and
 * UmleitungLesen turns them into an UmleitungsAnzeige. The same settings can read differently
 * depending on firmware and number of ports, which is why the cases vary both.
 */
#include "model/KonfigurationsAbbild.h"
#include "model/UebersichtTexte.h"

#include <gtest/gtest.h>

namespace {

KonfigurationsAbbild Anlage(int ports, int haupt, int neben)
{
    KonfigurationsAbbild abbild;
    abbild.AbSchnittstellenSetzen(std::uint8_t(ports));
    abbild.FirmwareSetzen(std::uint8_t(haupt), std::uint8_t(neben));
    // The derived values, the record length among them, depend on ports and firmware, so they are
    // computed after both are set and before anything is written for an extension.
    abbild.AbgeleiteteWerteSetzen();
    // Each extension gets an explicitly empty number, so a test starts without a diversion target.
    for (int k = 1; k <= ports; ++k)
        abbild.UmleitungsnummerSetzen(k, QString());
    return abbild;
}

// One diversion case: the settings written to the image come first, the expected target, label and
// condition last. sofort holds a two-digit extension number such as 22, while besetzt and
// nachRufen count extensions from 1, so 2 means extension 22.
struct UmleitungsFall
{
    const char* name;
    int ports;
    int firmware; // 199 or 200
    std::uint8_t sofort;
    const char* nummer;
    std::uint8_t besetzt, nachRufen, rufe;
    const char* ziel;
    const char* kennung;
    std::uint8_t bedingung;
};

class UmleitungLesenTest : public ::testing::TestWithParam<UmleitungsFall>
{
};

TEST_P(UmleitungLesenTest, ZielUndKennung)
{
    const UmleitungsFall& f = GetParam();
    // Splits the number into main and minor version: 199 gives 1 and 99, 200 gives 2 and 0.
    KonfigurationsAbbild abbild = Anlage(f.ports, f.firmware / 100, f.firmware % 100);
    const int k = 2;
    abbild.UmleitungSofortSetzen(k, f.sofort);
    abbild.UmleitungsnummerSetzen(k, QString::fromUtf8(f.nummer));
    abbild.UmleitungBesetztSetzen(k, f.besetzt);
    abbild.UmleitungNachRufenSetzen(k, f.nachRufen);
    abbild.AnzahlRufeSetzen(k, f.rufe);

    const UmleitungsAnzeige a = UmleitungLesen(abbild, k);
    EXPECT_EQ(a.Ziel, QString::fromUtf8(f.ziel));
    EXPECT_EQ(a.Kennung, QString::fromUtf8(f.kennung));
    EXPECT_EQ(a.Bedingung, f.bedingung);
}

// Diversion after rings wins over busy, and busy over immediate: with busy 2 and rings 3 the
// target is 23, with immediate 24 and busy 5 it is 25. An outside number carries "(sofort)" only
// with firmware 199, where a stored number is shown even if sofort is 0. With 3 ports the
// extensions end at 23, so 25 is no internal target and the stored number appears instead. The
// case names become test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UmleitungLesenTest,
    ::testing::Values(
        UmleitungsFall{"keine", 8, 200, 0, "", 0, 0, 0, "", "", 0},
        UmleitungsFall{"intern_fw199", 8, 199, 22, "", 0, 0, 0, "22", "(sofort)", 0},
        UmleitungsFall{"intern_fw200", 8, 200, 22, "", 0, 0, 0, "22", "(sofort)", 0},
        UmleitungsFall{"extern_fw199", 8, 199, 1, "0301234", 0, 0, 0, "0301234", "(sofort)", 0},
        UmleitungsFall{"extern_fw200", 8, 200, 1, "0301234", 0, 0, 0, "0301234", "", 0},
        UmleitungsFall{"extern_ohne_nummer", 8, 200, 1, "", 0, 0, 0, "", "", 0},
        UmleitungsFall{"extern_ohne_nummer_fw199", 8, 199, 1, "", 0, 0, 0, "", "", 0},
        UmleitungsFall{"besetzt", 8, 200, 0, "", 2, 0, 0, "22", "(besetzt)", 1},
        UmleitungsFall{"rufe_vor_besetzt", 8, 200, 0, "", 2, 3, 4, "23", "(4 Rufe)", 3},
        UmleitungsFall{"besetzt_vor_sofort", 8, 200, 24, "", 5, 0, 0, "25", "(besetzt)", 1},
        UmleitungsFall{"25_auf_3_ports_ist_nummer", 3, 200, 25, "0815", 0, 0, 0, "0815", "", 0},
        UmleitungsFall{"25_auf_3_ports_fw199", 3, 199, 25, "0815", 0, 0, 0, "0815", "(sofort)", 0},
        UmleitungsFall{"gespeicherte_nummer_ohne_umleitung", 8, 199, 0, "0815", 0, 0, 0, "0815",
                       "(sofort)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UmleitungLesen, BesetztBytesBleibenUnterFirmware200Unbeachtet)
{
    KonfigurationsAbbild abbild = Anlage(8, 1, 99);
    // With 24-byte records these offsets belong to the next record.
    abbild[abbild.SatzAdresse(1) + 23] = 2;
    abbild[abbild.SatzAdresse(1) + 24] = 3;
    // The two bytes must not be taken for a busy or after-rings diversion, so target and label
    // stay empty.
    const UmleitungsAnzeige a = UmleitungLesen(abbild, 1);
    EXPECT_EQ(a.Ziel, QString());
    EXPECT_EQ(a.Kennung, QString());
}

TEST(UebersichtTexte, RhythmusJeFirmwareUndNummer)
{
    // Without an MSN the text is empty whatever the firmware. With one, firmware 199 gives "n.v."
    // and firmware 200 the name for the code.
    EXPECT_EQ(RhythmusText(QString(), 200, 0), QString());
    EXPECT_EQ(RhythmusText(QString(), 199, 0), QString());
    EXPECT_EQ(RhythmusText(QStringLiteral("123"), 199, 0), QStringLiteral("n.v."));
    EXPECT_EQ(RhythmusText(QStringLiteral("123"), 200, 0), QStringLiteral("Standard"));
    EXPECT_EQ(RhythmusText(QStringLiteral("123"), 200, 3), QStringLiteral("Keiner"));
    EXPECT_EQ(RhythmusText(QStringLiteral("123"), 200, 4), QStringLiteral("Rhythmus 3"));
}

TEST(UebersichtTexte, MessageOnHoldNurOhneMusik)
{
    // Music on hold excludes the message even when an extension is set. Without music, 0 means
    // none and 3 means extension 20 + 3 = 23.
    EXPECT_EQ(MessageOnHoldText(true, 3), QStringLiteral("Nein"));
    EXPECT_EQ(MessageOnHoldText(false, 0), QStringLiteral("Nein"));
    EXPECT_EQ(MessageOnHoldText(false, 3), QStringLiteral("Anschluß 23"));
}

TEST(UebersichtTexte, CodesAusserhalbDerTabellenZeigenIhreZahl)
{
    // A code without a name is shown as its number, so an unexpected value in the image remains
    // visible.
    EXPECT_EQ(ProtokollText(1), QStringLiteral("DSS1"));
    EXPECT_EQ(ProtokollText(2), QStringLiteral("2"));
    EXPECT_EQ(AnschlussartText(0), QStringLiteral("Mehrgeräteanschluß"));
    EXPECT_EQ(BerechtigungsText(2), QStringLiteral("Ortsgespräch"));
    EXPECT_EQ(BerechtigungsText(5), QStringLiteral("5"));
    EXPECT_EQ(DienstText(5), QStringLiteral("Kombidienst"));
    EXPECT_EQ(DienstText(6), QStringLiteral("6"));
}

TEST(UebersichtTexte, InternesZielNurZweiZiffernEinerVorhandenenNebenstelle)
{
    // Valid targets run from 21 to 20 plus the number of ports. The length counts too: "021" is
    // refused although its value is 21.
    EXPECT_TRUE(IstInternesZiel(QStringLiteral("21"), 3));
    EXPECT_TRUE(IstInternesZiel(QStringLiteral("23"), 3));
    EXPECT_FALSE(IstInternesZiel(QStringLiteral("24"), 3));
    EXPECT_TRUE(IstInternesZiel(QStringLiteral("28"), 8));
    EXPECT_FALSE(IstInternesZiel(QStringLiteral("29"), 8));
    EXPECT_FALSE(IstInternesZiel(QStringLiteral("20"), 8));
    EXPECT_FALSE(IstInternesZiel(QStringLiteral("2"), 8));
    EXPECT_FALSE(IstInternesZiel(QStringLiteral("021"), 8));
    EXPECT_FALSE(IstInternesZiel(QString(), 8));
}

} // namespace
