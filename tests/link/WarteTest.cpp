/*
 * Checks that Warte splits a pause into 10 ms slices, rounding up, and keeps the event loop
 * running meanwhile.
 */
#include "link/Warte.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono;

namespace {

TEST(Warte, ZahlDerScheiben)
{
    struct Fall
    {
        int ms;
        int scheiben;
    };
    // 11 ms need a second slice, while zero and negative times need none and return without
    // waiting.
    for (const Fall f : {Fall{-5, 0}, Fall{0, 0}, Fall{1, 1}, Fall{10, 1}, Fall{11, 2}, Fall{40, 4}}) {
        EXPECT_EQ(WarteScheiben(f.ms), f.scheiben) << f.ms << " ms";
        const auto vorher = WarteScheibenBisher();
        const auto beginn = steady_clock::now();
        Warte(f.ms);
        EXPECT_EQ(WarteScheibenBisher() - vorher, static_cast<std::uint64_t>(f.scheiben)) << f.ms << " ms";
        EXPECT_GE(steady_clock::now() - beginn, f.scheiben * 10ms) << f.ms << " ms";
    }
    // Adding 9 before dividing by 10 would overflow an int here.
    EXPECT_EQ(WarteScheiben(2147483647), 214748365) << "no overflow near the top";
}

TEST(Warte, VerarbeitetEreignisseWaehrendDesWartens)
{
    bool getickt = false;
    QTimer::singleShot(5, [&] { getickt = true; });
    Warte(30);
    EXPECT_TRUE(getickt);
}

} // namespace
