#include "PasswortSperre.h"

int PasswortSperre::RestSekunden() const
{
    if (!Gesperrt())
        return 0;
    return int((gesperrt_.remainingTime() + 999) / 1000);
}

void PasswortSperre::Ergebnis(bool richtig)
{
    if (richtig) {
        falsch_ = 0;
        return;
    }
    if (++falsch_ >= Versuche) {
        falsch_ = 0;
        gesperrt_ = QDeadlineTimer(Dauer);
    }
}
