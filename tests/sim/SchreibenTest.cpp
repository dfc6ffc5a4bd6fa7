/*
 * Writes settings to the simulator and reads them back, to show that accepted messages change the
 * stored data and rejected ones do not. A transfer is a base block of type 0x09, then records of
 * type 0x07 and an end message 0x0C; speed dials and charge units go as single messages of their
 * own. The tests read no answer to a write, so they wait for the log entry of the last message
 * before they count entries or read back.
 */
#include "SimVerbindung.h"

namespace {

struct SchreibFall
{
    const char* name;
    const char* firmware;
    // Distance from one record to the next in the terminal block, which is more than one write
    // message carries.
    int satzLaenge;
    qsizetype gesendetProSatz; // message type 7 plus the record bytes the program sends
};

class SimSchreiben : public ::testing::TestWithParam<SchreibFall>
{
};

TEST_P(SimSchreiben, GrundblockUndSatzKommenZurueck)
{
    const SchreibFall& f = GetParam();
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--firmware"), QString::fromLatin1(f.firmware)});
    ASSERT_TRUE(s.bereit());
    QByteArray grund = nutzdaten(s.anfragen(lesenGrund));
    QByteArray endgeraet = nutzdaten(s.anfragen(lesenEndgeraet));
    ASSERT_EQ(grund.size(), 225);
    ASSERT_EQ(endgeraet.size(), 375);

    grund[1] = 1;                    // Anlagenanschluß
    grund[7] = static_cast<char>(0x99); // MSN 1 starts with 99
    grund[106] = 0x42;
    // One type byte and 106 bytes of data; 0x09 then replaces the leading byte that came with the
    // answer.
    QByteArray basis = grund.left(107);
    basis[0] = 0x09;
    // Records follow the block's leading byte: 21 is the first, and 22 starts at offset 28 with
    // 27-byte records or 25 with 24-byte ones.
    QByteArray satz22 = endgeraet.mid(1 + f.satzLaenge, f.satzLaenge);
    satz22[1] = 4;                      // permission "Keine"
    satz22[5] = static_cast<char>(0x87); // PIN
    const QByteArray satz21 = endgeraet.mid(1, f.satzLaenge);

    // Sent unpaced: the simulator only reports that, without --strict it still takes the data.
    s.leitung->schreiben(gruppen(basis));
    // gesendetProSatz counts the type byte, so 26 of 27 record bytes go out for 2.00 and 21 of 24
    // for 1.95.
    s.leitung->schreiben(gruppen(QByteArray(1, 0x07) + satz21.left(f.gesendetProSatz - 1)));
    s.leitung->schreiben(gruppen(QByteArray(1, 0x07) + satz22.left(f.gesendetProSatz - 1)));
    s.leitung->schreiben(gruppen(QByteArray(1, 0x0C)));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("end of transfer"), 2000));
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("write base")).size(), 1);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("write record 21")).size(), 1);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("write record 22")).size(), 1);
    EXPECT_TRUE(s.sim.meldungen(QStringLiteral("rejected")).isEmpty());

    const QByteArray grundNeu = nutzdaten(s.anfragen(lesenGrund));
    // grund holds the edited bytes by now, so this compares with what was sent, not with the first
    // answer.
    EXPECT_EQ(grundNeu.mid(1, 106), grund.mid(1, 106));
    const QByteArray endgeraetNeu = nutzdaten(s.anfragen(lesenEndgeraet));
    // The comparison stops at the last byte sent; the record bytes after it, one for 2.00 and
    // three for 1.95, are checked separately below.
    EXPECT_EQ(endgeraetNeu.mid(1 + f.satzLaenge, f.gesendetProSatz - 1), satz22.left(f.gesendetProSatz - 1));
    // The record's tail that the program never sends stays as it was.
    EXPECT_EQ(endgeraetNeu.mid(1 + f.satzLaenge + f.gesendetProSatz - 1, f.satzLaenge - f.gesendetProSatz + 1),
              endgeraet.mid(1 + f.satzLaenge + f.gesendetProSatz - 1, f.satzLaenge - f.gesendetProSatz + 1));
}

INSTANTIATE_TEST_SUITE_P(Sim, SimSchreiben,
                         ::testing::Values(SchreibFall{"Firmware200", "2.00", 27, 27},
                                           SchreibFall{"Firmware195", "1.95", 24, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimSchreibenFehler, UnpassendeNachrichtenAendernNichts)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    const QByteArray endgeraet = nutzdaten(s.anfragen(lesenEndgeraet));
    const QByteArray grund = nutzdaten(s.anfragen(lesenGrund));

    // A record without a base block before it, a base block of the wrong length, and a
    // base block that claims other hardware.
    s.leitung->schreiben(gruppen(QByteArray(1, 0x07) + QByteArray(26, 0x11)));
    // 51 bytes with the type byte, where a base block has 107.
    s.leitung->schreiben(gruppen(QByteArray(1, 0x09) + QByteArray(50, 0x11)));
    QByteArray andereHardware = grund.left(107);
    andereHardware[0] = 0x09;
    // The simulator reports 8 at this offset and 2 at offset 4; both values must survive the
    // write.
    andereHardware[2] = 3;
    andereHardware[4] = 1;
    s.leitung->schreiben(gruppen(andereHardware));
    // Follows a full-length base block, so here the length is what fails: 11 bytes instead of 27.
    // As the last message sent, it is also the one to wait for.
    s.leitung->schreiben(gruppen(QByteArray(1, 0x07) + QByteArray(10, 0x11)));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("write record 21 rejected"), 2000));
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("no base block before it")).size(), 1);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("write base rejected: 51 bytes")).size(), 1);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("ports and firmware kept")).size(), 1);

    EXPECT_EQ(nutzdaten(s.anfragen(lesenEndgeraet)), endgeraet);
    const QByteArray grundNeu = nutzdaten(s.anfragen(lesenGrund));
    EXPECT_EQ(u8(grundNeu, 2), 8);
    EXPECT_EQ(u8(grundNeu, 4), 2);
}

TEST(SimSchreibenKurzwahl, EintragKommtZurueck)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    // Speed dial 7 as 12345, no extensions, cadence Standard, not barred.
    s.leitung->schreiben(gruppen(bytes({0xCC, 0x05, 0x09, 0x07, 0x05, 0x12, 0x34, 0x5F, 0x00, 0x00, 0x00, 0x00, 0xFF})));
    // Speed dial 60 with 20 digits and every attribute set.
    QByteArray lang = bytes({0xCC, 0x05, 0x09, 60, 20});
    // Two digits per byte, so 20 digits fill ten bytes.
    lang += QByteArray::fromHex("01234567890123456789");
    lang += bytes({0x05, 0x0A, 0x04, 0xFF, 0xFF});
    s.leitung->schreiben(gruppen(lang));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("write speed dial 60"), 2000));
    // Entry 7 was sent before 60, so its log entry is there once the wait above has ended.
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("write speed dial 7 12345")).size(), 1);

    s.leitung->zweiRahmen(bytes({0x03, 0xCC, 0x06, 0x03}), bytes({0x82, 7, 0xFF, 0x00}));
    const QByteArray sieben = nutzdaten(s.leitung->lesen());
    // The answer has three bytes of its own ahead of the entry; after them it matches the write
    // message from offset 3 on, without the closing 0xFF.
    EXPECT_EQ(sieben.mid(3), bytes({7, 5, 0x12, 0x34, 0x5F, 0, 0, 0, 0}));

    s.leitung->zweiRahmen(bytes({0x03, 0xCC, 0x06, 0x03}), bytes({0x82, 60, 0xFF, 0x00}));
    const QByteArray sechzig = nutzdaten(s.leitung->lesen());
    // 16 bytes: entry number, digit count, ten digit bytes and four attribute bytes.
    EXPECT_EQ(sechzig.mid(3), lang.mid(3, lang.size() - 4));
}

TEST(SimSchreibenEinheiten, ZaehlerKommenZurueck)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    QByteArray einheiten(1, 0x05);
    // Eight counters of two bytes, low byte first: 256 for the first up to 263 for the eighth.
    // With a different value in each, swapped counters would show.
    for (int g = 0; g < 8; ++g)
        einheiten += bytes({g, 0x01});
    s.leitung->schreiben(gruppen(einheiten));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("write charge units"), 2000));
    const QByteArray gebuehren = nutzdaten(s.anfragen(lesenGebuehren));
    EXPECT_EQ(u8(gebuehren, 0), 0x15);
    EXPECT_EQ(gebuehren.mid(1, 16), einheiten.mid(1));
}

} // namespace
