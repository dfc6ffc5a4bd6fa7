#pragma once

#include <QObject>

// moc cannot read the standard library's concepts, and needs nothing from it.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif

// A moment a conversation waits for and someone else brings about (the end of the ringing,
// the program's end): co_await ausloeser goes on once Ausloesen has been called, at once
// when that happened before. The waiting coroutine goes on with the next turn of the event
// loop, never inside the caller of Ausloesen (a tick step, a signal handler).
class Ausloeser
{
public:
    void Ausloesen();
    bool Ausgeloest() const { return ausgeloest_; }
    // For the next wait.
    void Zuruecksetzen();

    // A coroutine ended while it waits leaves nothing behind to be resumed.
    struct Warten
    {
        explicit Warten(Ausloeser& ausloeser) : a(ausloeser) {}
        Warten(const Warten&) = delete;
        Warten& operator=(const Warten&) = delete;
        ~Warten() { a.wartender_ = {}; }
        bool await_ready() const noexcept { return a.ausgeloest_; }
        void await_suspend(std::coroutine_handle<> wartender) noexcept { a.wartender_ = wartender; }
        void await_resume() const noexcept {}

        Ausloeser& a;
    };
    Warten operator co_await() { return Warten(*this); }

private:
    // Ends with the object, so that a resumption still posted is dropped with it.
    QObject kontext_;
    std::coroutine_handle<> wartender_;
    bool ausgeloest_ = false;
};
