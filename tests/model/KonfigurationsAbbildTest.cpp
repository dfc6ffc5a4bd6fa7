/*
 * Checks the byte image of the configuration: which address each accessor uses, how digits, masks
 * and numbers are packed, and that neighbouring bytes stay untouched. The base block holds the
 * firmware and the port count, from which AbgeleiteteWerteSetzen takes the record length and the
 * number of extensions. Record addresses depend on that length, so those values must be set before
 * record fields are used. Many tests write through an accessor and read the raw byte, or the other
 * way round.
 */
#include "model/KonfigurationsAbbild.h"
#include "model/Wertetabellen.h"

#include <gtest/gtest.h>

namespace {

using A = KonfigurationsAbbild;

// An image whose base block says firmware major.minor with the given port count.
A MitFirmware(int haupt, int neben, int anschluesse = 8)
{
    A abbild;
    abbild.FirmwareSetzen(std::uint8_t(haupt), std::uint8_t(neben));
    abbild.AbSchnittstellenSetzen(std::uint8_t(anschluesse));
    // Must come last, since it works from the two values written above.
    abbild.AbgeleiteteWerteSetzen();
    return abbild;
}

TEST(KonfigurationsAbbild, BeginntGenulltOhneAnschluesse)
{
    A abbild;
    EXPECT_EQ(abbild.FirmwareNummer(), 0);
    EXPECT_EQ(abbild.AnzahlAnschluesse(), 0);
    EXPECT_FALSE(abbild.IstEigeneNebenstelle(21));
    for (auto b : abbild.Daten())
        ASSERT_EQ(b, 0);
}

struct FirmwareFall
{
    int haupt, neben, nummer, satzLaenge;
};

class AbgeleiteteWerte : public ::testing::TestWithParam<FirmwareFall> {};

TEST_P(AbgeleiteteWerte, SatzlaengeWechseltBeiZweihundert)
{
    // The number is major * 100 + minor, so 1.99 gives 199 with 24-byte records and 2.0 gives 200
    // with 27.
    const auto f = GetParam();
    const A abbild = MitFirmware(f.haupt, f.neben);
    EXPECT_EQ(abbild.FirmwareNummer(), f.nummer);
    EXPECT_EQ(abbild.SatzLaenge(), f.satzLaenge);
}

INSTANTIATE_TEST_SUITE_P(Faelle, AbgeleiteteWerte,
                         ::testing::Values(FirmwareFall{1, 93, 193, 24}, FirmwareFall{1, 99, 199, 24},
                                           FirmwareFall{2, 0, 200, 27}, FirmwareFall{2, 10, 210, 27}));

TEST(KonfigurationsAbbild, AbgeleiteteWerteAendernSichNurBeimSetzen)
{
    A abbild = MitFirmware(1, 99, 3);
    abbild.FirmwareSetzen(2, 0);
    abbild.AbSchnittstellenSetzen(8);
    // The raw bytes have changed, yet the old layout holds until the derived values are set again,
    // so half-written data cannot shift the record addresses.
    EXPECT_EQ(abbild.SatzLaenge(), 24);
    EXPECT_EQ(abbild.AnzahlAnschluesse(), 3);
    abbild.AbgeleiteteWerteSetzen();
    EXPECT_EQ(abbild.SatzLaenge(), 27);
    EXPECT_EQ(abbild.AnzahlAnschluesse(), 8);
}

TEST(KonfigurationsAbbild, AnschlusszahlAusBeschaedigtemBlockHoechstensAcht)
{
    // The count is a raw byte from the device; without the limit 200 would lead to records far
    // outside their area.
    EXPECT_EQ(MitFirmware(2, 0, 200).AnzahlAnschluesse(), 8);
}

TEST(KonfigurationsAbbild, EigeneNebenstellenFolgenDerAnschlusszahl)
{
    const A drei = MitFirmware(2, 0, 3);
    EXPECT_TRUE(drei.IstEigeneNebenstelle(21));
    EXPECT_TRUE(drei.IstEigeneNebenstelle(23));
    EXPECT_FALSE(drei.IstEigeneNebenstelle(24));
    EXPECT_FALSE(drei.IstEigeneNebenstelle(20));
}

TEST(KonfigurationsAbbild, SatzadressenBeiBeidenLaengen)
{
    const A kurz = MitFirmware(1, 99, 3);
    // Records start at 301, so the third is at 301 + 2 * 24 = 349.
    EXPECT_EQ(kurz.SatzAdresse(1), 301u);
    EXPECT_EQ(kurz.SatzAdresse(3), 349u);
    // The three records of a 2610 end at 372.
    EXPECT_EQ(kurz.SatzAdresse(3) + kurz.SatzLaenge() - 1, 372u);

    const A lang = MitFirmware(2, 0);
    EXPECT_EQ(lang.SatzAdresse(2), 328u);
    EXPECT_EQ(lang.SatzAdresse(8), 490u);
    // 490 + 27 = 517 is the first address after the last record; it may touch the start of the
    // charge data but not pass it.
    EXPECT_LE(lang.SatzAdresse(8) + lang.SatzLaenge(), A::GebuehreninformationenBeginn);
}

TEST(KonfigurationsAbbild, SatzfelderSchreibenInDenSatzIhrerNebenstelle)
{
    A abbild = MitFirmware(1, 99);
    abbild.BerechtigungSetzen(2, BerechtigungOrtsgespraech);
    abbild.DienstSetzen(2, DienstKombidienst);
    abbild.SpontaneAmtsholungSetzen(2, true);
    // 325 is the start of record 2 with 24-byte records.
    EXPECT_EQ(abbild[325 + 1], BerechtigungOrtsgespraech);
    EXPECT_EQ(abbild[325 + 2], DienstKombidienst);
    EXPECT_EQ(abbild[325 + 17], 1);
    EXPECT_EQ(abbild.Berechtigung(1), 0);
    EXPECT_EQ(abbild.Berechtigung(3), 0);
}

TEST(KonfigurationsAbbild, ErweiterteFelderWirkenInKurzenSaetzenNicht)
{
    // In a 24-byte record offsets 24 and 25 are the head and permission of the next
    // extension; they must not be touched through the forwarding fields.
    A abbild = MitFirmware(1, 99);
    // Set beforehand as a marker: offset 25 of record 1 is 301 + 25 = 326, the very byte that
    // holds this permission.
    abbild.BerechtigungSetzen(2, BerechtigungKeine);
    abbild.UmleitungNachRufenSetzen(1, 3);
    abbild.AnzahlRufeSetzen(1, 5);
    abbild.UmleitungBesetztSetzen(1, 2);
    EXPECT_EQ(abbild.Berechtigung(2), BerechtigungKeine);
    // Offset 23 still lies within the short record, but the setter must leave it alone as well.
    EXPECT_EQ(abbild[301 + 23], 0);
    EXPECT_EQ(abbild.UmleitungNachRufen(2), 0);

    A lang = MitFirmware(2, 0);
    lang.UmleitungBesetztSetzen(2, 2);
    lang.UmleitungNachRufenSetzen(2, 3);
    lang.AnzahlRufeSetzen(2, 4);
    EXPECT_EQ(lang[328 + 23], 2);
    EXPECT_EQ(lang[328 + 24], 3);
    EXPECT_EQ(lang[328 + 25], 4);
    EXPECT_EQ(lang.AnzahlRufe(2), 4);
}

TEST(KonfigurationsAbbild, PINNiedrigesNibbleZuerstMitFragezeichenFuerLeere)
{
    A abbild = MitFirmware(2, 0);
    // The low nibble comes first: 21 reads as 1, 2 and F3 as 3 followed by an empty place.
    abbild[328 + 5] = 0x21;
    abbild[328 + 6] = 0xF3;
    EXPECT_EQ(abbild.PIN(2), QStringLiteral("123?"));

    abbild.PINSetzen(1, QStringLiteral("0007"));
    EXPECT_EQ(abbild[301 + 5], 0x00);
    // The last digit, 7, goes into the high nibble.
    EXPECT_EQ(abbild[301 + 6], 0x70);
    EXPECT_EQ(abbild.PIN(1), QStringLiteral("0007"));
}

TEST(KonfigurationsAbbild, MSNUndUmleitungsnummern)
{
    A abbild = MitFirmware(2, 0);
    abbild.MSNSetzen(1, QStringLiteral("0301234"));
    // Digits 0 and 3 become 30, low nibble first. Seven digits leave half a byte over, so the
    // fourth byte is F4, and the fifth is filled with FF.
    EXPECT_EQ(abbild[7], 0x30);
    EXPECT_EQ(abbild[10], 0xF4);
    EXPECT_EQ(abbild[11], 0xFF);
    EXPECT_EQ(abbild[12], 0x00); // MSN 2 untouched
    EXPECT_EQ(abbild.MSN(1), QStringLiteral("0301234"));

    abbild.MSNSetzen(10, QStringLiteral("99"));
    // Five bytes per number: 7 + 9 * 5 = 52, so the tenth one ends at 56.
    EXPECT_EQ(abbild[52], 0x99);
    EXPECT_EQ(abbild[56], 0xFF);
    EXPECT_EQ(abbild[57], 0x00); // music on hold untouched

    abbild.UmleitungsnummerSetzen(3, QStringLiteral("01712345678"));
    EXPECT_EQ(abbild.Umleitungsnummer(3), QStringLiteral("01712345678"));
    // Record 3 starts at 301 + 2 * 27 = 355, and the number takes offsets 7 to 16. Offset 17 is
    // the flag for the spontaneous outside line and must stay as it is.
    EXPECT_EQ(abbild[355 + 7], 0x10);
    EXPECT_EQ(abbild[355 + 16], 0xFF);
    EXPECT_EQ(abbild[355 + 17], 0x00);
}

TEST(KonfigurationsAbbild, MSNAnklopfmaskeHohesByteZuerst)
{
    A abbild = MitFirmware(2, 0);
    abbild[301 + 19] = 0x02;
    abbild[301 + 20] = 0x01;
    // The bytes form 0201, which has bits 9 and 0 set.
    EXPECT_EQ(abbild.AnklopfenMSN(1), (1u << 9) | 1u); // MSN 10 and MSN 1

    abbild.AnklopfenMSNSetzen(2, 0x0180);
    EXPECT_EQ(abbild[328 + 19], 0x01);
    EXPECT_EQ(abbild[328 + 20], 0x80);
}

TEST(KonfigurationsAbbild, GebuehreneinheitenNiedrigesByteZuerst)
{
    A abbild;
    abbild[801] = 0x10;
    abbild[802] = 0x27;
    // 10 and 27 read as 2710 hex, which is 10000. Extension 8 follows at 801 + 7 * 2 = 815.
    EXPECT_EQ(abbild.Einheiten(1), 10000);

    abbild.EinheitenSetzen(8, 300);
    EXPECT_EQ(abbild[815], 0x2C);
    EXPECT_EQ(abbild[816], 0x01);
    // The largest value fills both bytes and must not spill into the counter before it.
    abbild.EinheitenSetzen(2, 65535);
    EXPECT_EQ(abbild.Einheiten(2), 65535);
    EXPECT_EQ(abbild.Einheiten(1), 10000);
}

TEST(KonfigurationsAbbild, GrundblockMaskenUndRhythmen)
{
    A abbild;
    // Bits 0, 2 and 7 stand for ports 1, 3 and 8.
    abbild.MSNZuordnungSetzen(10, 0b1000'0101);
    EXPECT_EQ(abbild[93], 0x85);
    EXPECT_TRUE(abbild.KlingeltFuer(10, 1));
    EXPECT_FALSE(abbild.KlingeltFuer(10, 2));
    EXPECT_TRUE(abbild.KlingeltFuer(10, 8));

    abbild.RufRhythmusSetzen(1, Rhythmus3);
    abbild.RufRhythmusSetzen(10, RhythmusKeiner);
    // The stored codes do not follow the order of the rhythms: the third has code 4, none has code
    // 3.
    EXPECT_EQ(abbild[102], 4);
    EXPECT_EQ(abbild[111], 3);
    EXPECT_EQ(abbild.FirmwareText(), QStringLiteral("0.0"));
}

TEST(Wertetabellen, RhythmuspositionenInBeideRichtungen)
{
    // Going from position to code and back must return the same position; 5 is not a known code
    // and gives -1.
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(RhythmusPosition(RhythmusCodeJePosition[p]), p);
    EXPECT_EQ(RhythmusPosition(5), -1);
}

} // namespace
