/*
 * Feeds a clock's readings second by second to a Minutenfolge and checks which minutes it reports.
 * The object remembers what it has seen, so the readings of one case go to the same object in
 * their order. The cases cover clocks set back and forward and both changes of daylight saving
 * time. Minutes shown twice must come once, and skipped ones are made up for unless the jump is
 * too long.
 */
#include "zeitplan/Minutenfolge.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The zone may be unknown on a system without time zone data, which is why the test asserts that
// it is valid.
const QTimeZone Berlin("Europe/Berlin");

// What a clock on the wall of Berlin shows, one reading per second, between two instants.
std::vector<QDateTime> BerlinerUhr(const QDateTime& vonUtc, const QDateTime& bisUtc)
{
    std::vector<QDateTime> ablesungen;
    for (QDateTime t = vonUtc; t <= bisUtc; t = t.addSecs(1)) {
        const QDateTime ort = t.toTimeZone(Berlin);
        // Stepping is done in UTC, where time runs evenly. Rebuilding the value from date and time
        // drops the zone, so the hour repeated in October really shows the same readings twice.
        ablesungen.emplace_back(ort.date(), ort.time());
    }
    return ablesungen;
}

// A clock that runs from von to bis a reading per second, wall time as it stands.
std::vector<QDateTime> Laeuft(const QDateTime& von, const QDateTime& bis)
{
    std::vector<QDateTime> ablesungen;
    for (QDateTime t = von; t <= bis; t = t.addSecs(1))
        ablesungen.push_back(t);
    return ablesungen;
}

// Joins two runs into one sequence, which is how a case makes the clock jump. The first argument
// is a copy and can be extended.
std::vector<QDateTime> operator+(std::vector<QDateTime> a, const std::vector<QDateTime>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QDateTime Utc(int jahr, int monat, int tag, int stunde, int minute)
{
    return QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute), Qt::UTC);
}

QDateTime Ort(int jahr, int monat, int tag, int stunde, int minute, int sekunde = 0)
{
    return QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute, sekunde));
}

// An expected count of 0 is meaningful too: after a jump from 08:01 to 12:00 the minute 10:00 must
// not be made up for.
struct Uhrfall
{
    const char* name;
    std::vector<QDateTime> ablesungen;
    QDate tag;
    // "HHmm" and how often that minute of that day must come.
    std::vector<std::pair<const char*, int>> erwartet;
};

class MinutenfolgeUhr : public ::testing::TestWithParam<Uhrfall>
{
};

TEST_P(MinutenfolgeUhr, JedeMinuteHoechstensEinmalUndUebersprungeneGleichDanach)
{
    const Uhrfall& fall = GetParam();
    ASSERT_TRUE(Berlin.isValid());
    // One object for the whole case. When the clock runs to 10:40 and is then set back to 9:40, it
    // shows 10:15 twice, but the minute may come only once.
    Minutenfolge folge;
    std::vector<QDateTime> gesehen;
    for (const QDateTime& jetzt : fall.ablesungen)
        for (const QDateTime& minute : folge.Neue(jetzt))
            gesehen.push_back(minute);
    for (const auto& [uhrzeit, anzahl] : fall.erwartet) {
        const QTime zeit = QTime::fromString(QString::fromLatin1(uhrzeit), QStringLiteral("HHmm"));
        const auto n = std::count_if(gesehen.begin(), gesehen.end(), [&](const QDateTime& m) {
            // Comparing with a full minute also requires that minutes are reported with their
            // seconds at zero.
            return m.date() == fall.tag && m.time() == zeit;
        });
        EXPECT_EQ(n, anzahl) << uhrzeit;
    }
}

// Daylight saving in Berlin 2026: 29 March 02:00 CET -> 03:00 CEST, 25 October 03:00 CEST
// -> 02:00 CET.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MinutenfolgeUhr,
    ::testing::Values(
        Uhrfall{"EineStundeZurueckgestellt",
                Laeuft(Ort(2026, 12, 15, 10, 0), Ort(2026, 12, 15, 10, 40))
                    + Laeuft(Ort(2026, 12, 15, 9, 40), Ort(2026, 12, 15, 10, 50)),
                QDate(2026, 12, 15),
                {{"1015", 1}, {"1040", 1}, {"1045", 1}}},
        Uhrfall{"EineStundeVorgestelltUeberDieFaelligeMinute",
                Laeuft(Ort(2026, 12, 15, 9, 50), Ort(2026, 12, 15, 9, 59, 59))
                    + Laeuft(Ort(2026, 12, 15, 10, 59, 30), Ort(2026, 12, 15, 11, 5)),
                QDate(2026, 12, 15),
                {{"0955", 1}, {"1015", 1}, {"1059", 1}, {"1100", 1}}},
        Uhrfall{"MehrAlsDreiStundenVorWirdNichtNachgeholt",
                Laeuft(Ort(2026, 12, 15, 8, 0), Ort(2026, 12, 15, 8, 1))
                    + Laeuft(Ort(2026, 12, 15, 12, 0), Ort(2026, 12, 15, 12, 1)),
                QDate(2026, 12, 15),
                {{"1000", 0}, {"1200", 1}, {"1201", 1}}},
        Uhrfall{"SommerzeitBeginnt",
                BerlinerUhr(Utc(2026, 3, 29, 0, 50), Utc(2026, 3, 29, 1, 10)),
                QDate(2026, 3, 29),
                {{"0155", 1}, {"0200", 1}, {"0230", 1}, {"0259", 1}, {"0300", 1}, {"0305", 1}}},
        Uhrfall{"SommerzeitEndet",
                BerlinerUhr(Utc(2026, 10, 24, 23, 50), Utc(2026, 10, 25, 1, 10)),
                QDate(2026, 10, 25),
                {{"0155", 1}, {"0200", 1}, {"0230", 1}, {"0259", 1}, {"0205", 1}, {"0210", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Minutenfolge, EineMinuteKommtMitIhremErstenTakt)
{
    Minutenfolge folge;
    // The very first reading already yields its own minute, even at second 59, and none of the
    // earlier ones.
    EXPECT_EQ(folge.Neue(Ort(2026, 12, 15, 6, 44, 59)).size(), 1u);
    const QList<QDateTime> neu = folge.Neue(Ort(2026, 12, 15, 6, 45, 0));
    ASSERT_EQ(neu.size(), 1);
    EXPECT_EQ(neu.front().time(), QTime(6, 45));
    EXPECT_TRUE(folge.Neue(Ort(2026, 12, 15, 6, 45, 1)).isEmpty());
    // A date set back is another day.
    EXPECT_EQ(folge.Neue(Ort(2026, 12, 14, 6, 45, 2)).size(), 1);
}

} // namespace
