#include "Minutenfolge.h"

namespace {

// Wall-clock time without a zone, so that the distance between two readings is what the
// clock's face moved, not what passed in UTC.
QDateTime Wanduhr(const QDateTime& zeit)
{
    const QTime t = zeit.time();
    return QDateTime(zeit.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

} // namespace

QList<QDateTime> Minutenfolge::Neue(const QDateTime& jetzt)
{
    const QDateTime minute = Wanduhr(jetzt);
    if (!letzte_) {
        letzte_ = minute;
        return {minute};
    }
    if (minute <= *letzte_) {
        // Set back within the day: what has run today stays run. A date set back is
        // another day, whose minutes have not been seen.
        if (minute.date() == letzte_->date())
            return {};
        letzte_ = minute;
        return {minute};
    }
    const qint64 sprung = letzte_->secsTo(minute) / 60;
    QList<QDateTime> neue;
    if (sprung > kNachholenMinuten)
        neue.append(minute);
    else
        for (qint64 m = 1; m <= sprung; ++m)
            neue.append(letzte_->addSecs(60 * m));
    letzte_ = minute;
    return neue;
}
