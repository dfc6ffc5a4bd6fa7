/*
 * Drives the simulator in two ways, with binary frames over s.leitung and text commands through
 * s.sim, and compares the reports it sends back. Tests that expect reports wait for a log message
 * marking the end of the scenario and only then read the line, so that the records are complete.
 * saetze turns the bytes into records whose order is part of the comparison. The last tests run
 * without an activation code and check counters and rejected commands instead.
 */
#include "SimVerbindung.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

using Satz = std::array<int, 4>; // kind, p1, p2, p3

// diagnoseEin sends the same code as bytes, so the two have to be changed together.
const QStringList mitCode{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"), QStringLiteral("12345678"),
                          QStringLiteral("--call-scale"), QStringLiteral("0.2")};

void diagnoseEin(PtyKlient& leitung)
{
    // The eight digits travel two to a byte across both frames: 0x12 closes the first, and 0x34
    // 0x56 0x78 follow the 0x83 of the second.
    leitung.zweiRahmen(bytes({0x03, 0xDD, 0x00, 0x12}), bytes({0x83, 0x34, 0x56, 0x78}));
}

// Splits the device's reports into their records, checking the framing of each.
std::vector<Satz> saetze(const QByteArray& roh)
{
    std::vector<Satz> s;
    EXPECT_EQ(roh.size() % 8, 0);
    for (qsizetype i = 0; i + 8 <= roh.size(); i += 8) {
        EXPECT_EQ(u8(roh, i), 0x03);
        EXPECT_EQ(u8(roh, i + 1), 0xDD);
        EXPECT_EQ(u8(roh, i + 4), 0x83);
        // The last byte of the eight is not checked. For example, 03 DD 03 02 83 00 01 00 becomes
        // {3, 2, 0, 1}.
        s.push_back({u8(roh, i + 2), u8(roh, i + 3), u8(roh, i + 5), u8(roh, i + 6)});
    }
    return s;
}

unsigned einheiten(SimVerbindung& s, int g)
{
    const QByteArray n = nutzdaten(s.anfragen(lesenGebuehren));
    // Each counter takes two bytes, low byte first, after one leading byte; g = 4 reads bytes 9
    // and 10. The index is the extension minus 21, so 0 stands for 21 and 4 for 25.
    return u8(n, 1 + 2 * g) | u8(n, 2 + 2 * g) << 8;
}

TEST(SimDiagnose, NurDerRichtigeCodeSchaltetEin)
{
    SimVerbindung s(mitCode);
    ASSERT_TRUE(s.bereit());
    const QByteArray klingeln23 = bytes({0x03, 0xDD, 0x03, 0x02});
    const QByteArray an = bytes({0x83, 0x00, 0x01, 0x00});

    s.leitung->zweiRahmen(bytes({0x03, 0xDD, 0x00, 0x00}), bytes({0x83, 0x00, 0x00, 0x00}));
    s.leitung->zweiRahmen(klingeln23, an);
    EXPECT_TRUE(s.leitung->lesen(150, 400).isEmpty());
    // The two log messages show that the frames arrived and were refused; silence on the line
    // alone could also mean that they were lost.
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("diag on rejected: wrong code 00 00 00 00")).size(), 1);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("ring 23 ignored")).size(), 1);

    diagnoseEin(*s.leitung);
    s.leitung->zweiRahmen(klingeln23, an);
    EXPECT_EQ(saetze(s.leitung->lesen()), (std::vector<Satz>{{3, 2, 0, 1}}));
    EXPECT_EQ(s.sim.meldungen().count(QStringLiteral("diag on")), 1);

    s.leitung->zweiRahmen(bytes({0x03, 0xDD, 0x01, 0x00}), bytes({0x83, 0x00, 0x00, 0x00}));
    s.sim.befehl(QStringLiteral("call 21 1 talk 0"));
    // The log names the reports even while diagnosis is off, so it can still tell when the call is
    // over. Only the line stays silent.
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("report kind 4: 0 0 0"), 5000));
    EXPECT_TRUE(s.leitung->lesen(100, 200).isEmpty());
}

TEST(SimDiagnose, GescripteterAnrufMeldetDieZustaendeInReihenfolge)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("anruf.txt"));
    QFile datei(script);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // The leading 1000 delays the call, leaving time to switch diagnosis on before the first
    // report is due.
    datei.write("# one outgoing call, charged two units\n1000 call 21 0891 units 2 talk 0.3\n");
    datei.close();

    SimVerbindung s(mitCode + QStringList{QStringLiteral("--script"), script});
    ASSERT_TRUE(s.bereit());
    diagnoseEin(*s.leitung);
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("report kind 4: 0 0 0"), 8000));
    const QByteArray roh = s.leitung->lesen(100);

    // The digit 0 is reported as 10. The internal line is released before the outside line, and
    // hanging up comes last.
    const std::vector<Satz> erwartet{
        {4, 0, 0, 1},                                         // off-hook
        {2, 2, 0, 1},                                         // Int1 taken by 21
        {5, 0, 0, 10}, {5, 0, 0, 8}, {5, 0, 0, 9}, {5, 0, 0, 1}, // 0 8 9 1
        {2, 0, 0, 1},                                         // Amt1 taken
        {2, 2, 0, 0},                                         // Int1 released
        {2, 0, 0, 0},                                         // Amt1 released
        {4, 0, 0, 0},                                         // on-hook
    };
    EXPECT_EQ(saetze(roh), erwartet);
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("units 21 +1")).size(), 2);
    // Two units come from this call, so the counter of 21 starts at 1234 and not at zero.
    EXPECT_EQ(einheiten(s, 0), 1236u);
}

struct AnrufFall
{
    const char* name;
    const char* befehl;
    std::vector<Satz> erwartet;
    // Log text of the last report expected in the case, the caller hanging up; its first number is
    // the caller's index, such as 1 for 22.
    const char* meldung;
};

class SimAnruf : public ::testing::TestWithParam<AnrufFall>
{
};

TEST_P(SimAnruf, Berichte)
{
    const AnrufFall& f = GetParam();
    SimVerbindung s(mitCode);
    ASSERT_TRUE(s.bereit());
    diagnoseEin(*s.leitung);
    // Frames and text commands take separate routes, so without this wait the call could start
    // before diagnosis is on.
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("diag on")));
    s.sim.befehl(QString::fromLatin1(f.befehl));
    ASSERT_TRUE(s.sim.warteAufMeldung(QString::fromLatin1(f.meldung), 8000));
    const auto gesehen = saetze(s.leitung->lesen(100));
    EXPECT_EQ(gesehen, f.erwartet);
}

// 305 is reported as 3, 10, 5. With via-int the digits come as kind 6 without the caller's index,
// and the internal call has no kind 2 record with a first parameter of 0 because it takes no
// outside line.
INSTANTIATE_TEST_SUITE_P(
    Sim, SimAnruf,
    ::testing::Values(
        AnrufFall{"Kurzwahlcode", "call 22 305 units 0 talk 0",
                  {{4, 1, 0, 1}, {2, 2, 1, 1}, {5, 1, 0, 3}, {5, 1, 0, 10}, {5, 1, 0, 5},
                   {2, 0, 1, 1}, {2, 2, 1, 0}, {2, 0, 1, 0}, {4, 1, 0, 0}},
                  "report kind 4: 1 0 0"},
        AnrufFall{"ZiffernUeberInt", "call 23 01 via-int units 0 talk 0",
                  {{4, 2, 0, 1}, {2, 2, 2, 1}, {6, 0, 0, 10}, {6, 0, 0, 1},
                   {2, 0, 2, 1}, {2, 2, 2, 0}, {2, 0, 2, 0}, {4, 2, 0, 0}},
                  "report kind 4: 2 0 0"},
        AnrufFall{"Intern", "intern 21 23 talk 0.1",
                  {{4, 0, 0, 1}, {2, 2, 0, 1}, {5, 0, 0, 2}, {5, 0, 0, 3}, {3, 2, 0, 1},
                   {3, 2, 0, 0}, {4, 2, 0, 1}, {4, 2, 0, 0}, {2, 2, 0, 0}, {4, 0, 0, 0}},
                  "report kind 4: 0 0 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimDiagnoseAus, EinheitenSteigenAuchOhneDiagnose)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--call-scale"), QStringLiteral("0.2")});
    ASSERT_TRUE(s.bereit());
    s.sim.befehl(QStringLiteral("call 24 0891 units 3 talk 0.1"));
    s.sim.befehl(QStringLiteral("units 25 7"));
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("report kind 4: 3 0 0"), 8000));
    EXPECT_TRUE(s.leitung->lesen(100, 200).isEmpty());
    EXPECT_EQ(einheiten(s, 3), 3u);
    // 7 units were added by command without a call, so 25 had 12 before.
    EXPECT_EQ(einheiten(s, 4), 19u);
}

TEST(SimDiagnoseAus, UnverstandeneBefehleWerdenGemeldet)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--ports"), QStringLiteral("3")});
    ASSERT_TRUE(s.bereit());
    // Each line fails for its own reason: three ports end at extension 23, 08a1 contains a letter,
    // 21 calls itself, x is no count, and dance is no command.
    for (const char* zeile : {"call 24 0891", "call 21 08a1", "intern 21 21", "units 21 x", "dance"})
        s.sim.befehl(QString::fromLatin1(zeile));
    // Waits for five messages, one for each line, so a single command accepted by mistake makes
    // the test fail.
    ASSERT_TRUE(s.sim.warteAufMeldung(QStringLiteral("command not understood"), 3000, 5));
}

} // namespace
