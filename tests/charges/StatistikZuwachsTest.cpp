/*
 * Runs the reading of a statistics file into a rise per extension, and the step that takes the
 * units of logged calls off that rise. Each file case writes a header and rows into a temporary
 * directory, lets StatistikZuwachsLesen read them back for a period and compares eight sums.
 * NichtZugeordnetEintragen is then fed such sums directly, without a file. Counters going into a
 * row start at index 1, while the sums coming out start at index 0, both standing for extension
 * 21.
 */
#include "StatistikKopf.h"

#include "charges/StatistikZuwachs.h"
#include "charges/Statistikdatei.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Index 0 of zaehler belongs to no extension and stays 0 in the cases, so {0, 10, 0, 200} means 10
// for extension 21 and 200 for 23.
QByteArray Zeile(QDate tag, std::array<int, 9> zaehler)
{
    int summe = 0;
    // The total has to match the counters, because a row whose sum is off does not count as whole.
    for (const int z : zaehler)
        summe += z;
    return Statistikdatei::Zeile(QDateTime(tag, QTime(9, 30)), zaehler, summe) + "\r\n";
}

const QDate kErster(2026, 11, 1);
const QDate kZweiter(2026, 11, 2);
const QDate kDritter(2026, 11, 3);

struct ZuwachsFall
{
    const char* name;
    QByteArray zeilen;
    // A null date, written {} in the cases, leaves the period open on that side.
    QDate von;
    QDate bis;
    std::array<qint64, 8> zuwachs; // 21..28
};

class StatistikZuwachs : public ::testing::TestWithParam<ZuwachsFall>
{
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QString pfad = dir.filePath(QStringLiteral("winquarn.dat"));
};

TEST_P(StatistikZuwachs, ZaehltDenAnstiegJeNebenstelleImZeitraum)
{
    const ZuwachsFall& f = GetParam();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(kStatistikKopf + f.zeilen);
    // Closing flushes the buffered rows before the file is opened again for reading.
    datei.close();
    const auto zuwachs = StatistikZuwachsLesen(pfad, f.von, f.bis);
    ASSERT_TRUE(zuwachs);
    EXPECT_EQ(*zuwachs, f.zuwachs);
}

// In the overflow case 65530 to 5 passes the 16-bit limit and gives 65536 - 65530 + 5 = 11, while
// 1234 to 3 is a reset and gives 3. In the damaged case the replacement hits counter and total
// alike, as both read 13; the row cut at 40 characters still shows its 15 but is ignored, leaving
// 14 - 10 = 4.
INSTANTIATE_TEST_SUITE_P(
    Statistikdatei, StatistikZuwachs,
    ::testing::Values(
        ZuwachsFall{"VonZeileZuZeile",
                    Zeile(kErster, {0, 10, 0, 200}) + Zeile(kErster, {0, 12, 0, 200}) + Zeile(kZweiter, {0, 12, 0, 207}),
                    {}, {}, {2, 0, 7, 0, 0, 0, 0, 0}},
        // The first row of the period counts from the last one before it.
        ZuwachsFall{"NurDerZeitraum",
                    Zeile(kErster, {0, 10, 0, 200}) + Zeile(kZweiter, {0, 12, 0, 200}) + Zeile(kDritter, {0, 15, 0, 201}),
                    kZweiter, kZweiter, {2, 0, 0, 0, 0, 0, 0, 0}},
        ZuwachsFall{"UeberlaufUndRuecksetzen",
                    Zeile(kErster, {0, 65530, 0, 1234}) + Zeile(kZweiter, {0, 5, 0, 3}), {}, {},
                    {11, 0, 3, 0, 0, 0, 0, 0}},
        // A damaged row in between, and a cut one at the end: the rise over them counts once.
        ZuwachsFall{"BeschaedigteZeilen",
                    Zeile(kErster, {0, 10}) + Zeile(kErster, {0, 13}).replace("    13", "  12x4")
                        + Zeile(kZweiter, {0, 14}) + Zeile(kZweiter, {0, 15}).left(40),
                    {}, {}, {4, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatistikZuwachs, OhneDateiNichts)
{
    EXPECT_FALSE(StatistikZuwachsLesen(QStringLiteral("/nonexistent/winquarn.dat"), {}, {}));
}

// Units the device counted and no call of the log carries, per extension: without a choice
// every extension that called or whose counter rose, never below 0.
TEST(NichtZugeordnet, DerZuwachsOhneDieEinheitenDerAnrufe)
{
    // Without a choice, 21 keeps 7 - 3 = 4, 22 stops at 0 instead of 2 - 9 = -7, and 25 has 4
    // without a call. With a choice, 24 is listed at 0 although nothing happened there, and 22 and
    // 25 drop out.
    for (const bool gewaehlt : {false, true}) {
        SCOPED_TRACE(gewaehlt);
        Bericht b;
        Summen s21;
        s21.Hinzufuegen(Anrufgebuehren{3, 36, 60});
        Summen s22;
        s22.Hinzufuegen(Anrufgebuehren{9, 108, 60}); // charged after the period's last row
        b.nebenstellen = {{21, s21}, {22, s22}};
        NichtZugeordnetEintragen(b, {7, 2, 0, 0, 4, 0, 0, 0}, gewaehlt ? std::vector<int>{21, 24} : std::vector<int>{});
        ASSERT_TRUE(b.nichtZugeordnet);
        const std::vector<std::pair<int, qint64>> soll = gewaehlt
                                                             ? std::vector<std::pair<int, qint64>>{{21, 4}, {24, 0}}
                                                             : std::vector<std::pair<int, qint64>>{{21, 4}, {22, 0}, {25, 4}};
        EXPECT_EQ(*b.nichtZugeordnet, soll);
    }
}

TEST(NichtZugeordnet, DieStatistikdateiLiegtNebenDemProtokoll)
{
    EXPECT_EQ(StatistikdateiZumProtokoll(QStringLiteral("/home/a/WinQuarn/winquarn.log")),
              QStringLiteral("/home/a/WinQuarn/winquarn.dat"));
}

} // namespace
