#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

// The minutes of the wall clock that the time control and the alarm clock look at, each
// once, whatever the clock does: the hour repeated when daylight saving ends, or a clock
// set back, brings no minute a second time; minutes skipped by a jump forward (daylight
// saving begins, a clock put right) come right after the jump, up to three hours of them.
class Minutenfolge
{
public:
    static constexpr int kNachholenMinuten = 180;

    // The minutes new at this tick, oldest first, as wall-clock date and time (the seconds
    // cleared). None while the clock stands in a minute already seen.
    QList<QDateTime> Neue(const QDateTime& jetzt);

private:
    std::optional<QDateTime> letzte_;
};
