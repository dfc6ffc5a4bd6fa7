/*
 * Checks how a single speed-dial entry is decoded from the device's answer and encoded for
 * writing. The decoding cases form a table that runs from the framed answer through the entry to
 * the texts shown for number and attributes. The writing tests build the message, send it through
 * the real framing onto an in-memory line and compare the bytes there. The last of them feeds a
 * written message back into the decoder.
 */
#include "GeraeteBloecke.h"
#include "SpeicherLeitung.h"
#include "link/KurzwahlEintrag.h"
#include "link/Uebertragung.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An answer as the device frames it: CC 06 03 n L, the digit bytes, four attributes.
QByteArray Antwort(int n, int laenge, const Bytes& ziffern, const KurzwahlAttribute& a)
{
    // Number and length go in unchecked, so that a test can announce more digits than follow or
    // use a number outside the valid range.
    Bytes nutz{0xCC, 0x06, 0x03, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(laenge)};
    for (const std::uint8_t z : ziffern)
        nutz.push_back(z);
    for (const std::uint8_t b : {a.Babyruf, a.Kurzwahl, a.Rhythmus, a.Wahlsperre})
        nutz.push_back(b);
    return Gruppiert(nutz);
}

// One row of the table: the answer's parts first, then the number stored in the program, then the
// expected results. The texts are compared only if the entry is valid.
struct EintragsFall
{
    const char* name;
    int n;
    int laenge;
    Bytes ziffern;
    KurzwahlAttribute attribute;
    QString gespeichert;
    bool gueltig;
    QString rufnummer;
    QString anzeige;
    QString attributText;
};

// The four bytes stand in the order Babyruf, Kurzwahl, Rhythmus, Wahlsperre, the same as on the
// wire.
const KurzwahlAttribute kNurKurzwahl{0x00, 0x05, 0x00, 0x00};
const KurzwahlAttribute kNurBabyruf{0x02, 0x00, 0x00, 0x00};
const KurzwahlAttribute kKurzwahlUndBabyruf{0x01, 0x03, 0x02, 0x00};
const KurzwahlAttribute kSperreUndKurzwahl{0x00, 0x01, 0x00, 0xFF};

class KurzwahlEintragDekodierenTest : public ::testing::TestWithParam<EintragsFall>
{
};

TEST_P(KurzwahlEintragDekodierenTest, ZeigtNummerRufnummerUndAttribute)
{
    const EintragsFall& f = GetParam();
    const KurzwahlEintrag e = KurzwahlEintragDekodieren(Antwort(f.n, f.laenge, f.ziffern, f.attribute));

    EXPECT_EQ(e.Gueltig, f.gueltig);
    // The number is expected even for an invalid entry, so that 0 or 61 comes back as received.
    EXPECT_EQ(e.Nummer, f.n);
    if (!f.gueltig)
        return;
    EXPECT_EQ(e.Rufnummer, f.rufnummer);
    EXPECT_EQ(e.Attribute, f.attribute);
    // Angle brackets mark a number that differs from the stored one. If the device has no digits,
    // the stored number is shown in brackets instead.
    EXPECT_EQ(KurzwahlRufnummerAnzeige(e.Rufnummer, f.gespeichert), f.anzeige);
    EXPECT_EQ(KurzwahlAttributText(e.Attribute, static_cast<int>(e.Rufnummer.size())), f.attributText);
}

// Ten bytes with two digits each, exactly the limit of 20 digits.
const Bytes kZwanzigZiffern{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90};

// The length counts digits, not bytes: seven digits occupy four bytes and the last low nibble is
// ignored. Without digits the attribute text stays empty even if an attribute is set. The function
// at the end makes the row names part of the test names, so they must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Antworten, KurzwahlEintragDekodierenTest,
    ::testing::Values(
        EintragsFall{"LeerOhneGespeicherteNummer", 5, 0, {}, kNurKurzwahl, {}, true, {}, {}, {}},
        EintragsFall{"LeerMitGespeicherterNummer", 5, 0, {}, kNurKurzwahl, QStringLiteral("0815"), true, {},
                     QStringLiteral("<0815>"), {}},
        // High nibble first: 03 01 23 4F is 0301234.
        EintragsFall{"GleicheNummerSchlicht", 1, 7, {0x03, 0x01, 0x23, 0x4F}, kNurKurzwahl,
                     QStringLiteral("0301234"), true, QStringLiteral("0301234"), QStringLiteral("0301234"),
                     QStringLiteral("Kurzwahl")},
        EintragsFall{"AndereNummerMarkiert", 60, 4, {0x12, 0x34}, kNurBabyruf, QStringLiteral("999"), true,
                     QStringLiteral("1234"), QStringLiteral("<1234>"), QStringLiteral("Babyruf")},
        EintragsFall{"WahlsperreVerdecktKurzwahl", 2, 2, {0x11}, kSperreUndKurzwahl, QStringLiteral("11"), true,
                     QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("Wahlsperre")},
        EintragsFall{"KurzwahlUndBabyrufVerbunden", 3, 3, {0x11, 0x0F}, kKurzwahlUndBabyruf, {}, true,
                     QStringLiteral("110"), QStringLiteral("<110>"), QStringLiteral("Kurzwahl, Babyruf")},
        // The attributes follow the 20 digits actually taken, not the announced 25.
        EintragsFall{"MehrAls20ZiffernGekappt", 9, 25, kZwanzigZiffern, kNurKurzwahl, {}, true,
                     QStringLiteral("12345678901234567890"), QStringLiteral("<12345678901234567890>"),
                     QStringLiteral("Kurzwahl")},
        EintragsFall{"NummerNullUngueltig", 0, 2, {0x11}, kNurKurzwahl, {}, false, {}, {}, {}},
        EintragsFall{"Nummer61Ungueltig", 61, 2, {0x11}, kNurKurzwahl, {}, false, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KurzwahlEintrag, KurzerBlockZeigtNichtsVomVorigen)
{
    // The result is dropped on purpose. This call only offers a number and attributes that could
    // leak into the next decoding.
    KurzwahlEintragDekodieren(Antwort(7, 4, {0x12, 0x34}, kKurzwahlUndBabyruf));
    // Only two groups: the number and L = 0, nothing behind them.
    const KurzwahlEintrag e = KurzwahlEintragDekodieren(Gruppiert({0xCC, 0x06, 0x03, 0x08, 0x00, 0x00}));
    EXPECT_EQ(e.Nummer, 8);
    EXPECT_TRUE(e.Rufnummer.isEmpty());
    EXPECT_EQ(e.Attribute, KurzwahlAttribute{});
}

TEST(KurzwahlEintrag, AttributwortTraegtDieVierBytesVonObenNachUnten)
{
    const KurzwahlAttribute a{0x81, 0x42, 0x04, 0xFF};
    // The first byte has its top bit set, so a signed shift or a sign extension would show in the
    // word.
    EXPECT_EQ(a.Wort(), 0x814204FFu);
    EXPECT_EQ(KurzwahlAttribute::AusWort(a.Wort()), a);
}

class KurzwahlSchreibenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM1"), QStringLiteral("/dev/null")));
        uebertragung.WarteSetzen([](int) {});
    }

    // Returns everything written since the line was opened, so a test can compare just one message
    // with it.
    QByteArray Senden(const KurzwahlSchreibnachricht& s)
    {
        EXPECT_FALSE(uebertragung.BlockSenden(s.Bytes, s.Anzahl).Laeuft());
        return leitung.bytes();
    }

    SpeicherLeitung leitung;
    Uebertragung uebertragung{leitung, [] { return 200; }};
};

TEST_F(KurzwahlSchreibenTest, Nummer12345AlsKurzwahl7GehtInFuenfGruppen)
{
    const KurzwahlSchreibnachricht s = KurzwahlNachrichtBauen(7, QStringLiteral("12345"), {});
    // Five header bytes, three for the digits, four attributes and a closing FF make 13. The fifth
    // digit has no partner, and F fills its low nibble: 12 34 5F. Four groups carry twelve bytes,
    // and the fifth, with 81, carries the last one.
    EXPECT_EQ(s.Anzahl, 13);
    EXPECT_EQ(s.FortschrittMaximum, 16);
    EXPECT_EQ(Senden(s), QByteArray::fromHex("03CC0509" "03070512" "03345F00" "03000000" "81FF0000"));
}

TEST_F(KurzwahlSchreibenTest, GeradeZiffernzahlOhneFuellnibbleUndAttributeInIhrerReihenfolge)
{
    const KurzwahlSchreibnachricht s = KurzwahlNachrichtBauen(60, QStringLiteral("0815"), {0x05, 0x03, 0x04, 0xFF});
    // Four digits fit into two bytes, so the message has 12 bytes and its last group is full: 83
    // instead of 81. Entry 60 appears as 3C.
    EXPECT_EQ(s.Anzahl, 12);
    EXPECT_EQ(Senden(s), QByteArray::fromHex("03CC0509" "033C0408" "03150503" "8304FFFF"));
}

TEST_F(KurzwahlSchreibenTest, NurZiffernUndHoechstens20GehenHinaus)
{
    // The letter, the hyphen and the space are dropped before the limit applies. Of the 23 digits
    // left, the first 20 remain.
    const KurzwahlSchreibnachricht s =
        KurzwahlNachrichtBauen(1, QStringLiteral("1a-2 345678901234567890123"), {});
    ASSERT_EQ(s.Anzahl, 20);
    EXPECT_EQ(s.Bytes[4], 20);
    // The decoder can read a message meant for writing because number, length and digits stand at
    // the same positions as in an answer.
    EXPECT_EQ(KurzwahlEintragDekodieren(Gruppiert({s.Bytes.begin(), s.Bytes.begin() + s.Anzahl})).Rufnummer,
              QStringLiteral("12345678901234567890"));
}

} // namespace
