#include "Warte.h"

#include <QTimer>

#include <thread>

using namespace std::chrono;

Warte::Warte(int millisekunden, const Uhr& uhr)
    : frist_(steady_clock::now() + milliseconds(std::max(0, millisekunden)))
{
    if (uhr) {
        uhr(millisekunden);
        frist_ = {};
    }
}

Warte::~Warte() = default;

bool Warte::await_ready()
{
    const nanoseconds rest = frist_ - steady_clock::now();
    if (rest <= nanoseconds::zero())
        return true;
    // Less than the timer can count: slept here, which keeps the pause exact.
    if (rest < 1ms) {
        std::this_thread::sleep_until(frist_);
        return true;
    }
    return false;
}

void Warte::await_suspend(std::coroutine_handle<> fortsetzung)
{
    fortsetzung_ = fortsetzung;
    wecker_ = std::make_unique<QTimer>();
    wecker_->setSingleShot(true);
    wecker_->setTimerType(Qt::PreciseTimer);
    QObject::connect(wecker_.get(), &QTimer::timeout, wecker_.get(), [this] { Nachsehen(); });
    wecker_->start(duration_cast<milliseconds>(frist_ - steady_clock::now()));
}

// The timer counts whole milliseconds and may come a little early; the pause ends only at
// its deadline.
void Warte::Nachsehen()
{
    if (!await_ready()) {
        wecker_->start(duration_cast<milliseconds>(frist_ - steady_clock::now()));
        return;
    }
    fortsetzung_.resume();
}
