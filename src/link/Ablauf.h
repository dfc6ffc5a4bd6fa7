#pragma once

// moc cannot read the standard library's concepts, and needs nothing from it.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <exception>
#include <utility>

// A conversation with the device, or a piece of one, written as a coroutine: it runs at
// once up to its first co_await and goes on when what it awaits has happened (a pause has
// ended, an answer has come, a dialog has closed), on the one event loop of the program.
// Nothing runs inside it while it waits: whatever falls due meanwhile runs beside it, and
// only the line's queue decides what may talk to the device.
//
// The object owns the coroutine: destroying it while the coroutine still waits ends the
// coroutine there, with what it awaited (a timer among them) and any piece it awaits in
// turn. An Ablauf can itself be awaited: co_await BlockSenden(...) goes on when that piece
// has ended.
class [[nodiscard]] Ablauf
{
public:
    struct promise_type
    {
        std::coroutine_handle<> fortsetzung;
        bool fertig = false;

        Ablauf get_return_object() { return Ablauf(Griff::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Ende
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    h.promise().fertig = true;
                    if (const std::coroutine_handle<> weiter = h.promise().fortsetzung)
                        return weiter;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Ende{};
        }
        void return_void() noexcept {}
        // A conversation that throws has lost track of the line; nothing could go on safely.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Griff = std::coroutine_handle<promise_type>;

    Ablauf() = default;
    Ablauf(Ablauf&& anderer) noexcept : griff_(std::exchange(anderer.griff_, {})) {}
    Ablauf& operator=(Ablauf&& anderer) noexcept
    {
        if (this != &anderer) {
            Zerstoeren();
            griff_ = std::exchange(anderer.griff_, {});
        }
        return *this;
    }
    Ablauf(const Ablauf&) = delete;
    Ablauf& operator=(const Ablauf&) = delete;
    ~Ablauf() { Zerstoeren(); }

    // Started and not yet at its end.
    bool Laeuft() const { return griff_ && !griff_.promise().fertig; }

    bool await_ready() const noexcept { return !Laeuft(); }
    void await_suspend(std::coroutine_handle<> wartender) noexcept { griff_.promise().fortsetzung = wartender; }
    void await_resume() const noexcept {}

private:
    explicit Ablauf(Griff griff) : griff_(griff) {}
    void Zerstoeren()
    {
        if (griff_)
            std::exchange(griff_, {}).destroy();
    }

    Griff griff_;
};
