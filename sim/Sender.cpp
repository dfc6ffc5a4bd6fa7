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
        const bool pausieren = i == pauseVor && pause.count() > 0;
        if (pausieren)
            t += pause;
        warteschlange_.push_back({t, bytes[i], pausieren ? pause : Mikros{0}});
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
    pauseEinhalten(jetzt);
    std::vector<std::uint8_t> faellig;
    for (const Geplant& g : warteschlange_) {
        // A byte after a pause goes out on a later turn, once the pause has been kept.
        if (g.faellig > jetzt || (!faellig.empty() && g.pauseDavor.count() > 0))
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
    letzteSchreibzeit_ = jetzt;
    warteschlange_.erase(warteschlange_.begin(),
                         warteschlange_.begin() + static_cast<std::ptrdiff_t>(geschrieben));
}

// A late write before the pause must not shorten it: the quiet time is what the other
// side sees, so the rest of the queue moves back when needed.
void Sender::pauseEinhalten(Zeitpunkt jetzt)
{
    if (warteschlange_.empty() || warteschlange_.front().pauseDavor.count() == 0)
        return;
    Geplant& erster = warteschlange_.front();
    const Zeitpunkt fruehestens = letzteSchreibzeit_ + erster.pauseDavor;
    if (fruehestens > erster.faellig) {
        const auto verschiebung = fruehestens - erster.faellig;
        for (Geplant& g : warteschlange_)
            g.faellig += verschiebung;
        letzteFaelligkeit_ += verschiebung;
    }
    if (jetzt >= erster.faellig)
        erster.pauseDavor = Mikros{0};
}
