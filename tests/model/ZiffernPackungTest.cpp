/*
 * Checks the packing of dial strings, two digits to a byte with the first digit in the low nibble,
 * and two ways of reading them back. A nibble of F marks an empty position: ZiffernEntpacken drops
 * it, ZiffernAnzeigen shows it as '?'. The last test packs and unpacks in turn and expects the
 * same number.
 */
#include "model/ZiffernPackung.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct EntpackFall
{
    std::vector<std::uint8_t> bytes;
    const char* entpackt;
    const char* angezeigt;
};

class Entpacken : public ::testing::TestWithParam<EntpackFall> {};

TEST_P(Entpacken, NiedrigesNibbleZuerstLeereStellenEntfallenOderWerdenFragezeichen)
{
    const auto& fall = GetParam();
    EXPECT_EQ(ZiffernEntpacken(fall.bytes), QString::fromLatin1(fall.entpackt));
    EXPECT_EQ(ZiffernAnzeigen(fall.bytes), QString::fromLatin1(fall.angezeigt));
}

// 0x30 reads as 0 then 3, and 0xF4 as 4 followed by an empty position. Nibbles A and B continue
// the ASCII row after '9', giving ':' and ';'.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Entpacken,
    ::testing::Values(
        EntpackFall{{0x30, 0x10, 0x32, 0xF4, 0xFF}, "0301234", "0301234???"},
        EntpackFall{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "", "??????????"},
        // An empty position in the middle closes up.
        EntpackFall{{0x21, 0xF3, 0x54, 0xFF, 0xFF}, "12345", "123?45????"},
        EntpackFall{std::vector<std::uint8_t>(10, 0xFF), "", "????????????????????"},
        EntpackFall{{0xBA}, ":;", ":;"}));

TEST(ZiffernPacken, ErsteZifferImNiedrigenNibbleRestMitLeerstellenGefuellt)
{
    // The second argument counts digits, not bytes: 10 positions make 5 bytes.
    const QByteArray bytes = ZiffernPacken(QStringLiteral("0301234"), 10);
    EXPECT_EQ(bytes, QByteArray::fromHex("301032f4ff"));
    EXPECT_EQ(ZiffernPacken(QString(), 10), QByteArray::fromHex("ffffffffff"));
}

TEST(ZiffernPacken, ZeichenUeberNHinausWerdenIgnoriert)
{
    EXPECT_EQ(ZiffernPacken(QStringLiteral("123456"), 4), QByteArray::fromHex("2143"));
}

TEST(ZiffernPacken, FremdeZeichenBleibenInIhremEigenenNibble)
{
    // A space counts as 0, '?' as an empty position; a letter must not corrupt its
    // neighbour digit.
    EXPECT_EQ(ZiffernPacken(QStringLiteral("1 ?2"), 4), QByteArray::fromHex("012f"));
    // 'A' is 0x41 and only its low nibble 1 is kept, so the byte is 0x15 with the 5 intact.
    EXPECT_EQ(ZiffernPacken(QStringLiteral("5A"), 2), QByteArray::fromHex("15"));
}

TEST(ZiffernPacken, HinUndZurueckUeberDasEntpacken)
{
    for (const QString& nummer : {QStringLiteral("0891234567"), QStringLiteral("12"), QString()}) {
        // The array's size sets the number of positions, here 10. It starts as zeros, which would
        // read as digits, so unused positions have to be overwritten with F.
        std::array<std::uint8_t, 5> bytes{};
        ZiffernPackenNach(nummer, bytes);
        EXPECT_EQ(ZiffernEntpacken(bytes), nummer);
    }
}

} // namespace
