#pragma once

#include "SimLog.h"
#include "Zeit.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

// Sends bytes as a 9600 baud line would: one byte every 1.0417 ms (10 bit times), each
// byte's moment fixed in advance so that slow wake-ups do not make the output drift.
class Sender
{
public:
    static constexpr Mikros byteDauer{1042};

    Sender(SimLog& log, bool sofort);

    // Queues bytes to start no earlier than ab, behind whatever is queued already. With a
    // pause, the line goes quiet for that long before byte pauseVor.
    void anhaengen(std::span<const std::uint8_t> bytes, Zeitpunkt ab, std::size_t pauseVor = 0,
                   Mikros pause = Mikros{0});

    std::optional<Zeitpunkt> naechsteFaelligkeit() const;
    bool leer() const { return warteschlange_.empty(); }

    // Writes every byte that is due. With no one on the line, the bytes are lost.
    void senden(int fd, Zeitpunkt jetzt, bool leitungOffen);
    void verwerfen() { warteschlange_.clear(); }
    Zeitpunkt letzteSchreibzeit() const { return letzteSchreibzeit_; }

private:
    struct Geplant
    {
        Zeitpunkt faellig;
        std::uint8_t byte;
        Mikros pauseDavor{0}; // quiet time before this byte, counted from the actual write
    };
    void pauseEinhalten(Zeitpunkt jetzt);

    SimLog& log_;
    bool sofort_;
    std::deque<Geplant> warteschlange_;
    Zeitpunkt letzteFaelligkeit_{};
    Zeitpunkt letzteSchreibzeit_{};
};
