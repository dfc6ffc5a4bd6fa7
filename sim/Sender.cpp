#include "Sender.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

Sender::Sender(SimLog& log, bool sofort)
    : log_(log)
    , sofort_(sofort)
{
}

void Sender::anhaengen(std::span<const std::uint8_t> bytes, Zeitpunkt ab, std::size_t pauseVor,
                       Mikros pause)
{
    Zeitpunkt t = ab;
    if (!warteschlange_.empty())
        t = std::max(t, letzteFaelligkeit_ + (sofort_ ? Mikros{0} : byteDauer));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            t += sofort_ ? Mikros{0} : byteDauer;
        if (i == pauseVor && pause.count() > 0)
            t += pause;
        warteschlange_.push_back({t, bytes[i]});
    }
    if (!bytes.empty())
        letzteFaelligkeit_ = t;
}

std::optional<Zeitpunkt> Sender::naechsteFaelligkeit() const
{
    if (warteschlange_.empty())
        return std::nullopt;
    return warteschlange_.front().faellig;
}

void Sender::senden(int fd, Zeitpunkt jetzt, bool leitungOffen)
{
    std::vector<std::uint8_t> faellig;
    for (const Geplant& g : warteschlange_) {
        if (g.faellig > jetzt)
            break;
        faellig.push_back(g.byte);
    }
    if (faellig.empty())
        return;
    std::size_t geschrieben = faellig.size();
    if (leitungOffen) {
        const ssize_t n = ::write(fd, faellig.data(), faellig.size());
        if (n < 0 && errno == EAGAIN)
            return; // the line's buffer is full; try again on the next turn
        if (n >= 0)
            geschrieben = static_cast<std::size_t>(n);
    }
    const std::span gesendet(faellig.data(), geschrieben);
    log_.bytes(jetzt, leitungOffen ? "tx" : "tx-lost", gesendet);
    warteschlange_.erase(warteschlange_.begin(),
                         warteschlange_.begin() + static_cast<std::ptrdiff_t>(geschrieben));
}
