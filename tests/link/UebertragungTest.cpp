/*
 * Runs Uebertragung against a line kept in memory and checks which bytes go out, in what grouping
 * and at what intervals. BlockSenden and NachrichtSenden hand back a running conversation, so
 * Abwarten has to bring each one to its end before the test looks at the line. SpeicherLeitung
 * keeps every byte with its time and every write as a unit, and the checks read both views. The
 * firmware number decides the pacing, and a test changes it before it sends. Pauses are checked by
 * their lower bound alone, so a slow machine cannot fail them.
 */
#include "Abwarten.h"
#include "SpeicherLeitung.h"
#include "resources/Meldungen.h"
#include "link/Uebertragung.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace std::chrono;

namespace {

class UebertragungTest : public ::testing::Test
{
protected:
    // The name COM2 returns later as the argument of the write failure report. When this assertion
    // fails, the test body does not run.
    void SetUp() override { ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null"))); }

    // Message bytes 1, 2, 3 ... followed by distinct filler candidates.
    static std::vector<std::uint8_t> quelle(int laenge)
    {
        // Element i holds i + 1, and the values stay distinct up to 256 elements. The longest
        // source here has 120.
        std::vector<std::uint8_t> daten(static_cast<std::size_t>(laenge));
        std::iota(daten.begin(), daten.end(), std::uint8_t{1});
        return daten;
    }

    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

    SpeicherLeitung leitung;
    int firmware = 200;
    // The function reads firmware anew on each call, so a test can still set the number after
    // construction. Both members it depends on are declared above it, because members are built in
    // that order and destroyed in reverse.
    Uebertragung uebertragung{leitung, [this] { return firmware; }};
};

// anzahl is the length of the message, quelllaenge that of the buffer behind it. A longer buffer
// shows where the filler is taken from.
struct BlockFall
{
    int anzahl;
    int quelllaenge;
    QByteArray erwartet;
};

TEST_F(UebertragungTest, BlockSendenBildetGruppenAusZaehlbyteDatenUndFueller)
{
    // The count byte holds the number of message bytes in its group, plus 0x80 in the last group.
    // Four bytes from a source of six give 03 with 1, 2, 3 and then 81 with 4, while 5 and 6 only
    // fill up. Three bytes give a single 83 group and no empty one after it.
    const BlockFall faelle[] = {
        // One byte: the last group carries 81, the byte and two filler bytes from the source.
        {1, 3, hex("81010203")},
        {3, 3, hex("83010203")},
        {4, 6, hex("03010203" "81040506")},
        // Where the source ends, the filler is 0.
        {1, 1, hex("81010000")},
        {5, 5, hex("03010203" "82040500")},
    };
    for (const BlockFall& f : faelle) {
        leitung.vergessen();
        const auto daten = quelle(f.quelllaenge);
        Abwarten(uebertragung.BlockSenden(daten, f.anzahl));
        EXPECT_EQ(leitung.bytes().toHex(' '), f.erwartet.toHex(' ')) << "count " << f.anzahl;
        for (const QByteArray& einzeln : leitung.schreibvorgaenge())
            EXPECT_EQ(einzeln.size(), 1) << "every byte is written on its own";
    }
}

TEST_F(UebertragungTest, Grundblock107BytesGehtIn36GetaktetenGruppenHinaus)
{
    QSignalSpy fortschritt(&uebertragung, &Uebertragung::byteGesendet);
    const auto daten = quelle(120);
    const auto beginn = steady_clock::now();
    Abwarten(uebertragung.BlockSenden(daten, 107));

    const auto& gesendet = leitung.gesendet();
    // 107 is 35 * 3 + 2, which makes 35 full groups and a last one with two message bytes, hence
    // 0x82.
    ASSERT_EQ(gesendet.size(), 36u * 4);
    for (std::size_t g = 0; g < 36; ++g) {
        const std::size_t pos = g * 4;
        EXPECT_EQ(gesendet[pos].wert, g < 35 ? 0x03 : 0x82) << "group " << g;
        // The first group is measured from the moment before the call, so a pause is required
        // ahead of it too.
        const auto vorher = g == 0 ? beginn : gesendet[pos - 4].zeit;
        EXPECT_GE(gesendet[pos].zeit - vorher, 40ms) << "pause before group " << g;
        for (std::size_t k = 1; k < 4; ++k)
            EXPECT_EQ(gesendet[pos + k].wert, daten[g * 3 + k - 1]);
    }
    // The filler of the last group comes from the source past the message.
    EXPECT_EQ(gesendet.back().wert, daten[107]);
    // 36 groups of three make 108: the filler byte counts as progress, the count bytes do not.
    EXPECT_EQ(fortschritt.count(), 108);
}

TEST_F(UebertragungTest, AlteFirmwareWartetVorJederGruppeUndJedemByte)
{
    firmware = 195;
    const auto daten = quelle(6);
    const auto beginn = steady_clock::now();
    Abwarten(uebertragung.BlockSenden(daten, 4));

    const auto& gesendet = leitung.gesendet();
    ASSERT_EQ(gesendet.size(), 8u);
    auto vorher = beginn;
    for (const auto& b : gesendet) {
        // Four message bytes make two groups of four, so eight pauses are due, count bytes
        // included.
        EXPECT_GE(b.zeit - vorher, 50ms);
        vorher = b.zeit;
    }
}

TEST_F(UebertragungTest, NachrichtSendenSchreibtBeideRahmenIm40msAbstand)
{
    Abwarten(uebertragung.NachrichtSenden(Befehl::DiagnoseAus));
    // Each frame goes out as one write of four bytes, unlike the single bytes of BlockSenden. The
    // gap is therefore measured from the last byte of the first frame, index 3, to the first of
    // the second, index 4.
    ASSERT_EQ(leitung.schreibvorgaenge().size(), 2);
    EXPECT_EQ(leitung.bytes(), hex("03DD0100" "83000000"));
    const auto& gesendet = leitung.gesendet();
    EXPECT_GE(gesendet[4].zeit - gesendet[3].zeit, 40ms);
}

TEST_F(UebertragungTest, SchreibenAufGeschlosseneLeitungVerfaelltOhneMeldung)
{
    leitung.Schliessen();
    QSignalSpy meldungen(&uebertragung, &Uebertragung::meldung);
    uebertragung.RahmenSenden(Befehl::GrundkonfigurationLesen);
    Abwarten(uebertragung.BlockSenden(quelle(1), 1));
    EXPECT_TRUE(leitung.gesendet().empty());
    EXPECT_EQ(meldungen.count(), 0);
}

TEST_F(UebertragungTest, FehlgeschlagenesSchreibenWirdMitDemAnschlussnamenGemeldetUndDasSendenGehtWeiter)
{
    leitung.setSchreibFehler(true);
    QSignalSpy meldungen(&uebertragung, &Uebertragung::meldung);
    QSignalSpy fortschritt(&uebertragung, &Uebertragung::byteGesendet);

    Abwarten(uebertragung.NachrichtSenden(Befehl::DiagnoseAus));
    ASSERT_EQ(meldungen.count(), 2) << "one report per frame";
    EXPECT_EQ(meldungen[0], (QList<QVariant>{MeldungSchnittstelleSchreibenFehler, ArtFehler,
                                             QStringLiteral("COM2")}));

    meldungen.clear();
    Abwarten(uebertragung.BlockSenden(quelle(4), 4));
    EXPECT_EQ(meldungen.count(), 1) << "one report per message";
    // Two groups of three give 6. The spy has been counting since before NachrichtSenden, so that
    // call must not signal any progress.
    EXPECT_EQ(fortschritt.count(), 6) << "the message runs to its end";
}

} // namespace
