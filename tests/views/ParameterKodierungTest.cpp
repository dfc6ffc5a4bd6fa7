/*
 * Checks how a forwarding target typed as text becomes bytes in a port's record, and how entered
 * units and PINs are normalised. The forwarding cases come from a table: each builds an image,
 * puts a busy forwarding in place, writes the new target and compares four bytes, the marker and
 * the stored number. A further test guards the neighbouring record on firmware with short records.
 */
#include "model/KonfigurationsAbbild.h"
#include "views/Eingabehilfen.h"
#include "model/ParameterKodierung.h"

#include <gtest/gtest.h>

namespace {

KonfigurationsAbbild Anlage(int ports, int firmware)
{
    KonfigurationsAbbild abbild;
    abbild.AbSchnittstellenSetzen(std::uint8_t(ports));
    // The firmware number is split into its hundreds and the rest: 199 becomes 1 and 99, 200
    // becomes 2 and 0.
    abbild.FirmwareSetzen(std::uint8_t(firmware / 100), std::uint8_t(firmware % 100));
    // Comes last, after ports and firmware have been entered.
    abbild.AbgeleiteteWerteSetzen();
    return abbild;
}

struct Satz
{
    std::uint8_t sofort, besetzt, nachRufen, rufe;
    bool operator==(const Satz&) const = default;
};

Satz Lesen(const KonfigurationsAbbild& a, int k)
{
    // The values must stand in the order in which Satz declares its members, as they are assigned
    // by position.
    return {a.UmleitungSofort(k), a.UmleitungBesetzt(k), a.UmleitungNachRufen(k), a.AnzahlRufe(k)};
}

void PrintTo(const Satz& s, std::ostream* os)
{
    *os << int(s.sofort) << '/' << int(s.besetzt) << '/' << int(s.nachRufen) << '/' << int(s.rufe);
}

struct SchreibFall
{
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    int ports, firmware;
    const char* ziel;
    // Index of the chosen condition: 0 is immediate, 1 is busy, 4 stands for 5 rings and 9 for 10
    // rings. -1 means nothing is selected.
    int bedingung;
    Satz erwartet;
    KennungsAenderung::Art art;
    const char* kennung;
    const char* nummer; // forwarding number in the record afterwards
};

class UmleitungSchreibenTest : public ::testing::TestWithParam<SchreibFall>
{
};

TEST_P(UmleitungSchreibenTest, BytesUndKennung)
{
    const SchreibFall& f = GetParam();
    KonfigurationsAbbild abbild = Anlage(f.ports, f.firmware);
    const int k = 1;
    // A busy forwarding is in place before the edit.
    abbild.UmleitungsnummerSetzen(k, QStringLiteral("4711"));
    // The 2 is the last digit of 22. It must vanish whenever another condition is written, and
    // stay when nothing is saved.
    abbild.UmleitungBesetztSetzen(k, 2);

    const KennungsAenderung kennung = UmleitungSchreiben(abbild, k, QString::fromUtf8(f.ziel), f.bedingung);
    EXPECT_EQ(Lesen(abbild, k), f.erwartet);
    EXPECT_EQ(kennung.art, f.art);
    EXPECT_EQ(kennung.text, QString::fromUtf8(f.kennung));
    EXPECT_EQ(abbild.Umleitungsnummer(k), QString::fromUtf8(f.nummer));
}

// An immediate internal target is stored as the full number, 22, but busy and ring conditions
// store the last digit: 24 after 5 rings gives 4 and 5. Anything that is not an existing port
// counts as external, such as 29 on 8 ports or 25 on 3; it sets the first byte to 1 and replaces
// the number 4711. Internal targets leave that number alone. Firmware 199 turns a busy request
// into an immediate one.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UmleitungSchreibenTest,
    ::testing::Values(
        SchreibFall{"keine", 8, 200, "", 0, {0, 0, 0, 0}, KennungsAenderung::Leeren, "", "4711"},
        SchreibFall{"sofort_22", 8, 200, "22", 0, {22, 0, 0, 0}, KennungsAenderung::Setzen, "(sofort)", "4711"},
        SchreibFall{"besetzt_22", 8, 200, "22", 1, {0, 2, 0, 0}, KennungsAenderung::Setzen, "(besetzt)", "4711"},
        SchreibFall{"fuenf_rufe_24", 8, 200, "24", 4, {0, 0, 4, 5}, KennungsAenderung::Setzen, "(5 Rufe)", "4711"},
        SchreibFall{"zehn_rufe_28", 8, 200, "28", 9, {0, 0, 8, 10}, KennungsAenderung::Setzen, "(10 Rufe)", "4711"},
        SchreibFall{"ohne_auswahl_nichts", 8, 200, "22", -1, {0, 2, 0, 0}, KennungsAenderung::NichtGespeichert, "", "4711"},
        SchreibFall{"extern_loescht_besetzt", 8, 200, "0301234", 1, {1, 0, 0, 0}, KennungsAenderung::Unveraendert, "", "0301234"},
        SchreibFall{"29_auf_8_ports_extern", 8, 200, "29", 0, {1, 0, 0, 0}, KennungsAenderung::Unveraendert, "", "29"},
        SchreibFall{"25_auf_3_ports_extern", 3, 200, "25", 0, {1, 0, 0, 0}, KennungsAenderung::Unveraendert, "", "25"},
        SchreibFall{"eine_ziffer_extern", 8, 200, "2", 0, {1, 0, 0, 0}, KennungsAenderung::Unveraendert, "", "2"},
        SchreibFall{"fw199_intern_immer_sofort", 8, 199, "22", 1, {22, 0, 0, 0}, KennungsAenderung::Setzen, "(sofort)", "4711"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UmleitungSchreiben, Fw199LaesstDieBytesDesNaechstenSatzesInRuhe)
{
    KonfigurationsAbbild abbild = Anlage(8, 199);
    auto vorher = abbild.Daten();
    // Clears the forwarding of 21 and then stores an external number there. Neither may touch a
    // byte of the record after it.
    UmleitungSchreiben(abbild, 1, QString(), 0);
    UmleitungSchreiben(abbild, 1, QStringLiteral("0301234"), 0);
    // Record 22 starts 24 bytes after record 21: offsets 23..25 of 21 are 22's bytes 0..1.
    for (std::size_t a = abbild.SatzAdresse(2); a < abbild.SatzAdresse(3); ++a)
        EXPECT_EQ(abbild[a], vorher[a]) << a;
}

TEST(EinheitenWert, FuehrendeZahl)
{
    // Leading blanks are skipped and reading stops at the first character that isn't a digit. No
    // digits give 0, and a number that is too large is capped at 65535.
    EXPECT_EQ(EinheitenWert(QStringLiteral("300")), 300);
    EXPECT_EQ(EinheitenWert(QStringLiteral("   42")), 42);
    EXPECT_EQ(EinheitenWert(QStringLiteral("12ab")), 12);
    EXPECT_EQ(EinheitenWert(QStringLiteral("ab")), 0);
    EXPECT_EQ(EinheitenWert(QString()), 0);
    EXPECT_EQ(EinheitenWert(QStringLiteral("99999")), 65535);
}

TEST(EinheitenValidator, NurNullBis65535)
{
    EinheitenValidator v;
    int pos = 0;
    // std::pair deduces const char* for each literal, so texts of different lengths still form one
    // list. Empty text is Intermediate, which lets a user clear the field before typing a new
    // number.
    for (auto [text, zustand] : {std::pair{"0", QValidator::Acceptable},
                                 std::pair{"65535", QValidator::Acceptable},
                                 std::pair{"65536", QValidator::Invalid},
                                 std::pair{"99999", QValidator::Invalid},
                                 std::pair{"12a", QValidator::Invalid},
                                 std::pair{"-1", QValidator::Invalid},
                                 std::pair{"", QValidator::Intermediate}}) {
        // validate takes a modifiable reference, so it needs a named string.
        QString eingabe = QString::fromLatin1(text);
        EXPECT_EQ(v.validate(eingabe, pos), zustand) << text;
    }
}

TEST(PIN, LinksMitNullenAufgefuellt)
{
    // Four digits result: "7" gains three zeros, and no input at all becomes "0000".
    EXPECT_EQ(PINAuffuellen(QStringLiteral("7")), QStringLiteral("0007"));
    EXPECT_EQ(PINAuffuellen(QString()), QStringLiteral("0000"));
    EXPECT_EQ(PINAuffuellen(QStringLiteral("1234")), QStringLiteral("1234"));
}

} // namespace
