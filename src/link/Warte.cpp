#include "Warte.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono;

namespace {

constexpr milliseconds kScheibe{10};

std::atomic<std::uint64_t> scheibenBisher{0};
int verschachtelt = 0;

// Sleeps in the event loop until the deadline. The timer covers whole milliseconds only;
// the last fraction is slept plainly, which keeps long sequences of pauses on time.
void BisZurFrist(steady_clock::time_point frist, QTimer& wecker)
{
    for (;;) {
        const nanoseconds rest = frist - steady_clock::now();
        if (rest <= nanoseconds::zero())
            return;
        if (rest < 1ms) {
            std::this_thread::sleep_until(frist);
            return;
        }
        wecker.start(duration_cast<milliseconds>(rest));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace

void Warte(int millisekunden)
{
    const int scheiben = WarteScheiben(millisekunden);
    if (scheiben == 0)
        return;
    ++verschachtelt;
    const auto zurueck = qScopeGuard([] { --verschachtelt; });
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    const auto beginn = steady_clock::now();
    for (int k = 1; k <= scheiben; ++k) {
        BisZurFrist(beginn + k * kScheibe, wecker);
        QCoreApplication::processEvents();
        ++scheibenBisher;
    }
}

bool WarteLaeuft()
{
    return verschachtelt > 0;
}

std::uint64_t WarteScheibenBisher()
{
    return scheibenBisher;
}
