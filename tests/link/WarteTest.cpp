#include "Abwarten.h"
#include "link/Ablauf.h"
#include "link/Ausloeser.h"
#include "link/Warte.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono;

namespace {

using Zeitpunkt = steady_clock::time_point;

Ablauf Pausen(std::vector<int> millisekunden, std::vector<Zeitpunkt>& enden)
{
    for (const int ms : millisekunden) {
        co_await Warte(ms);
        enden.push_back(steady_clock::now());
    }
}

// No pause ends before its time, however short, and nothing is lost between them: the
// device needs them no shorter than designed.
TEST(Warte, KeinePauseEndetZuFrueh)
{
    const std::vector<int> pausen{0, 1, 3, 10, 40, 50, 50, 7};
    std::vector<Zeitpunkt> enden;
    const Zeitpunkt beginn = steady_clock::now();
    Abwarten(Pausen(pausen, enden));
    ASSERT_EQ(enden.size(), pausen.size());
    Zeitpunkt vorher = beginn;
    for (std::size_t i = 0; i < pausen.size(); ++i) {
        EXPECT_GE(enden[i] - vorher, milliseconds(pausen[i])) << "pause " << i;
        vorher = enden[i];
    }
}

TEST(Warte, DasProgrammLaeuftWaehrendDerPauseWeiter)
{
    bool getickt = false;
    QTimer::singleShot(5, [&] { getickt = true; });
    std::vector<Zeitpunkt> enden;
    const Ablauf pause = Pausen({30}, enden);
    EXPECT_TRUE(pause.Laeuft()) << "the caller goes on at once";
    Abwarten(pause);
    EXPECT_TRUE(getickt);
}

TEST(Warte, EineTestuhrZaehltUndEndetSofort)
{
    std::vector<int> gezaehlt;
    const Warte::Uhr uhr = [&](int ms) { gezaehlt.push_back(ms); };
    const auto ablauf = [&]() -> Ablauf {
        co_await Warte(5000, uhr);
        co_await Warte(40, uhr);
    };
    EXPECT_FALSE(ablauf().Laeuft());
    EXPECT_EQ(gezaehlt, (std::vector<int>{5000, 40}));
}

// Destroyed while it waits, a conversation ends there: its timer never resumes it.
TEST(Warte, EinBeendeterAblaufWirdNichtMehrFortgesetzt)
{
    std::vector<Zeitpunkt> enden;
    {
        const Ablauf pause = Pausen({10, 10}, enden);
    }
    bool spaeter = false;
    QTimer::singleShot(50, [&] { spaeter = true; });
    while (!spaeter)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(enden.empty());
}

Ablauf AufAusloeser(Ausloeser& ausloeser, int& schritte)
{
    ++schritte;
    co_await ausloeser;
    ++schritte;
}

// The awaited moment resumes the conversation with the next turn of the loop, not inside
// the one who brings it about.
TEST(Ausloeser, SetztDenWartendenErstInDerNaechstenRundeFort)
{
    Ausloeser ausloeser;
    int schritte = 0;
    const Ablauf ablauf = AufAusloeser(ausloeser, schritte);
    EXPECT_EQ(schritte, 1);
    ausloeser.Ausloesen();
    EXPECT_EQ(schritte, 1);
    Abwarten(ablauf);
    EXPECT_EQ(schritte, 2);
    // Brought about before: no wait at all.
    int wieder = 0;
    EXPECT_FALSE(AufAusloeser(ausloeser, wieder).Laeuft());
    EXPECT_EQ(wieder, 2);
}

} // namespace
