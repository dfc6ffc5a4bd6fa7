/*
 * Counts the started ticks down and emits schliessen once, at zero: after Starten(3), on the third
 * Sekunde.
 */
#include "AutomatischesSchliessen.h"

void AutomatischesSchliessen::Sekunde()
{
    if (schliessZaehler_ <= 0)
        return;
    if (--schliessZaehler_ == 0)
        emit schliessen();
}
