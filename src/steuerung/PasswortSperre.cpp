/*
 * Counts wrong passwords in a row and turns the third into a timed lock.
 */
#include "PasswortSperre.h"

#include <QDateTime>

PasswortSperre::PasswortSperre() : PasswortSperre(Stand{})
{
}

PasswortSperre::PasswortSperre(Stand stand, std::function<qint64()> jetzt)
    : stand_(stand), jetzt_(jetzt ? std::move(jetzt) : [] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

int PasswortSperre::RestSekunden() const
{
    if (!Gesperrt())
        return 0;
    // Rounds up, so 1 ms left still reads as 1 s and 59001 ms as 60.
    return int((stand_.gesperrtBisMs - jetzt_() + 999) / 1000);
}

void PasswortSperre::Ergebnis(bool richtig)
{
    if (richtig) {
        stand_.falsch = 0;
        return;
    }
    if (++stand_.falsch >= Versuche) {
        // Starting again at 0 gives three new tries after the lock.
        stand_.falsch = 0;
        stand_.gesperrtBisMs = jetzt_() + DauerMs;
    }
}

QString PasswortSperre::Meldung() const
{
    return QStringLiteral("Nach drei falschen Paßwörtern gesperrt; noch %1 s").arg(RestSekunden());
}
