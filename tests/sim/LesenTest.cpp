/*
 * Reads the simulator's blocks and speed-dial entries over its line and checks framing, length and
 * decoded content. The parameterised cases share one path: start with the case's options, send one
 * or two frames, check the raw length and the count bytes, then hand the payload to the case's own
 * function. The separate tests cover an image file as the data source, garbage ahead of an answer,
 * and the timing of the bytes, which is taken from the simulator's log rather than from the
 * client.
 */
#include "SimVerbindung.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

struct LeseFall
{
    const char* name;
    QStringList optionen;
    QByteArray erster;
    QByteArray zweiter; // second frame of a two-frame request, empty for a single frame
    // Count bytes included, so four raw bytes stand for up to three of payload: 300 raw bytes are
    // 75 groups and 225 bytes of payload.
    qsizetype rohLaenge;
    const char* meldung;
    std::function<void(const QByteArray& nutz)> pruefen;
};

const QByteArray kurzwahl1Erster = bytes({0x03, 0xCC, 0x06, 0x03});
// 0x82 marks the last group with two payload bytes, the entry number 1 and 0xFF; the final 0x00 is
// filler.
const QByteArray kurzwahl1Zweiter = bytes({0x82, 0x01, 0xFF, 0x00});

class LeseAntwort : public ::testing::TestWithParam<LeseFall>
{
};

TEST_P(LeseAntwort, RahmungUndInhalt)
{
    const LeseFall& f = GetParam();
    SimVerbindung s(QStringList{QStringLiteral("--fast")} + f.optionen);
    ASSERT_TRUE(s.bereit());
    if (f.zweiter.isEmpty())
        s.leitung->schreiben(f.erster);
    else
        s.leitung->zweiRahmen(f.erster, f.zweiter);
    const QByteArray roh = s.leitung->lesen();

    // Fatal here, so that the checks by fixed offset below run on an answer of the expected
    // length. An ASSERT inside erwarteRahmung() or pruefen() leaves only that function.
    ASSERT_EQ(roh.size(), f.rohLaenge);
    erwarteRahmung(roh);
    f.pruefen(nutzdaten(roh));
    EXPECT_TRUE(s.sim.warteAufMeldung(QString::fromLatin1(f.meldung), 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Sim, LeseAntwort,
    ::testing::Values(
        LeseFall{"GrundStandard", {}, lesenGrund, {}, 300, "read base",
                 [](const QByteArray& n) {
                     ASSERT_EQ(n.size(), 225);
                     EXPECT_EQ(u8(n, 2), 8);
                     EXPECT_EQ(u8(n, 4), 2);
                     EXPECT_EQ(u8(n, 5), 0);
                     // The first digit of each pair is in the low nibble: 4 and 7 make 0x74, 1 and
                     // 1 make 0x11, and 0xF fills unused places.
                     EXPECT_EQ(n.mid(7, 5), bytes({0x74, 0x11, 0xFF, 0xFF, 0xFF})); // MSN 1 "4711"
                     EXPECT_NE(u8(n, 84), 0); // MSN 1 rings somewhere
                 }},
        LeseFall{"GrundFirmware194DreiPorts", {"--firmware", "1.94", "--ports", "3"}, lesenGrund, {}, 300,
                 "read base",
                 [](const QByteArray& n) {
                     EXPECT_EQ(u8(n, 2), 3);
                     EXPECT_EQ(u8(n, 4), 1);
                     EXPECT_EQ(u8(n, 5), 94);
                 }},
        LeseFall{"Endgeraet27ByteSaetze", {}, lesenEndgeraet, {}, 500, "read terminal",
                 [](const QByteArray& n) {
                     ASSERT_EQ(n.size(), 375);
                     // The 1 skips the block's leading byte and 5 is the offset in the first
                     // record; the next record starts 27 bytes on.
                     EXPECT_EQ(n.mid(1 + 5, 2), bytes({0x21, 0x43})); // PIN of 21 is 1234
                     EXPECT_EQ(u8(n, 1 + 27 + 3), 21);                // 22 forwards to 21
                     EXPECT_EQ(u8(n, 1 + 23), 2);                     // 21 busy -> 22
                 }},
        LeseFall{"Endgeraet24ByteSaetzeVor200", {"--firmware", "1.99"}, lesenEndgeraet, {}, 500, "read terminal",
                 [](const QByteArray& n) { EXPECT_EQ(u8(n, 1 + 24 + 3), 21); }},
        LeseFall{"Gebuehren", {}, lesenGebuehren, {}, 224, "read charge",
                 [](const QByteArray& n) {
                     ASSERT_EQ(n.size(), 168);
                     EXPECT_EQ(u8(n, 0), 0x15);
                     // Low byte first: 0xD2 and 0x04 give 0x04D2, which is 1234. Counters are two
                     // bytes wide, so offset 15 is the eighth, 1 + 7 * 2.
                     EXPECT_EQ(u8(n, 1) | u8(n, 2) << 8, 1234);
                     EXPECT_EQ(u8(n, 15) | u8(n, 16) << 8, 10000);
                 }},
        LeseFall{"GebuehrenOhne15", {"--bad-charge"}, lesenGebuehren, {}, 224, "read charge",
                 [](const QByteArray& n) { EXPECT_NE(u8(n, 0), 0x15); }},
        LeseFall{"KurzwahlOeffnen", {}, kurzwahlOeffnen, {}, 4, "speed-dial open", [](const QByteArray&) {}},
        LeseFall{"KurzwahlEintrag", {}, kurzwahl1Erster, kurzwahl1Zweiter, 20, "read speed dial 1",
                 [](const QByteArray& n) {
                     EXPECT_EQ(u8(n, 3), 1);
                     ASSERT_EQ(u8(n, 4), 9); // "089123456"
                     // Here the first digit of a pair is in the high nibble, unlike in the MSN;
                     // nine digits need five bytes and 0xF fills the last half.
                     EXPECT_EQ(n.mid(5, 5), bytes({0x08, 0x91, 0x23, 0x45, 0x6F}));
                     EXPECT_EQ(n.mid(10, 4), bytes({0x00, 0xFF, 0x00, 0x00}));
                 }}),
    [](const ::testing::TestParamInfo<LeseFall>& info) { return std::string(info.param.name); });

TEST(SimLesen, AbbildDateiLiefertDieBloecke)
{
    QTemporaryDir dir;
    QByteArray abbild(1024, '\0');
    abbild[2] = 3;
    // Together with the next byte this makes firmware 1.95, which is below 2.00 and so gives the
    // 24-byte records used further down.
    abbild[4] = 1;
    abbild[5] = 95;
    abbild[7] = 0x21;
    abbild[301 + 24 + 1] = 4; // record of 22 at the 24-byte stride
    abbild[801] = 0x34;
    abbild[802] = 0x12;
    const QString pfad = dir.filePath(QStringLiteral("anlage.qrn"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(abbild);
    // QFile buffers its writes; closing puts the bytes in the file before the simulator opens it.
    datei.close();

    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--image"), pfad});
    ASSERT_TRUE(s.bereit());
    const QByteArray grund = entpacken(s.anfragen(lesenGrund));
    EXPECT_EQ(grund.mid(2, 6), abbild.mid(2, 6));
    const QByteArray endgeraet = entpacken(s.anfragen(lesenEndgeraet));
    // Offset 0 of the answer is not compared with the image: image byte 301 arrives at payload
    // offset 1.
    EXPECT_EQ(endgeraet.mid(1, 374), abbild.mid(301, 374));
    const QByteArray gebuehren = entpacken(s.anfragen(lesenGebuehren));
    EXPECT_EQ(u8(gebuehren, 0), 0x15);
    EXPECT_EQ(gebuehren.mid(1, 167), abbild.mid(801, 167));
}

TEST(SimLesen, MuellVorJederAntwort)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--garbage"), QStringLiteral("5")});
    ASSERT_TRUE(s.bereit());
    const QByteArray roh = s.anfragen(lesenGebuehren);
    ASSERT_EQ(roh.size(), 5 + 224);
    // Groups are counted from the first byte passed in, so the five garbage bytes must come off
    // first.
    erwarteRahmung(roh.mid(5));
    EXPECT_EQ(u8(roh, 5 + 1), 0x15);
}

TEST(SimLesen, AntwortIm9600BaudTakt)
{
    SimVerbindung s({});
    ASSERT_TRUE(s.bereit());
    EXPECT_TRUE(s.leitung->lesen(150, 200).isEmpty()); // nothing unasked
    EXPECT_EQ(s.anfragen(lesenGebuehren).size(), 224);

    // Every byte has its fixed moment after the request: the turnaround, then one byte
    // time (10 bits at 9600 baud) per byte. A late write can only come later.
    const auto empfangen = s.sim.empfangeneBytes();
    const auto gesendet = s.sim.gesendeteBytes();
    ASSERT_FALSE(empfangen.isEmpty());
    ASSERT_EQ(gesendet.size(), 224);
    // The first byte follows the turnaround, which leaves 223 byte times: 20 + 223 * 1.0417 is
    // about 252.3 ms. The 0.01 absorbs rounding.
    EXPECT_GE(gesendet.last().ms - empfangen.last().ms, 20 + 223 * 1.0417 - 0.01);
}

TEST(SimLesen, PauseTeiltDieAntwortInZweiBloecke)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--split-ms"), QStringLiteral("150")});
    ASSERT_TRUE(s.bereit());
    s.leitung->schreiben(lesenGrund);
    // A reader that ends a block after 100 ms of quiet, as the program does.
    const QByteArray erster = s.leitung->lesen(100);
    // The 100 ms limit is shorter than the 150 ms pause, so the read above returns during the
    // pause and this one picks up the rest.
    const auto rest = s.leitung->lesenMitZeiten(100);
    QByteArray zweiter;
    for (const auto& st : rest)
        zweiter += st.daten;
    EXPECT_GT(erster.size(), 0);
    EXPECT_GT(zweiter.size(), 0);
    // The pause falls between two groups, not within one.
    EXPECT_EQ(erster.size() % 4, 0);
    EXPECT_EQ(erster.size() + zweiter.size(), 300);

    const auto gesendet = s.sim.gesendeteBytes();
    ASSERT_EQ(gesendet.size(), 300);
    // The size of the first block is also the index of the first byte sent after the pause.
    const double luecke = gesendet[erster.size()].ms - gesendet[erster.size() - 1].ms;
    EXPECT_GE(luecke, 150.0);
}

} // namespace
