#pragma once

#include <chrono>
// moc cannot read the standard library's concepts, and needs nothing from it.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <functional>
#include <memory>

class QTimer;

// A pause of a conversation with the device, awaited by its coroutine: co_await Warte(40).
// It ends no earlier than the given milliseconds after it began, since the device needs its
// pauses no shorter than designed; the timer is precise and started for the time left to
// the deadline, and the last fraction of a millisecond is slept plainly, so that long
// series of pauses stay on time. The program goes on meanwhile: nothing runs a loop of its
// own while a pause waits.
class Warte
{
public:
    // A clock of a test's own, which is told every pause and ends it at once.
    using Uhr = std::function<void(int millisekunden)>;

    explicit Warte(int millisekunden, const Uhr& uhr = {});
    Warte(const Warte&) = delete;
    Warte& operator=(const Warte&) = delete;
    ~Warte();

    bool await_ready();
    void await_suspend(std::coroutine_handle<> fortsetzung);
    void await_resume() const noexcept {}

private:
    void Nachsehen();

    std::chrono::steady_clock::time_point frist_;
    std::unique_ptr<QTimer> wecker_;
    std::coroutine_handle<> fortsetzung_;
};
