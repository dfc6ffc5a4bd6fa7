#pragma once

#include "AntwortUeberwachung.h"
#include "Leitungsfuehrung.h"

// Whether an end whose limit is up may close the line now. A transfer is not cut: it waits
// for nothing from the device and ends by itself, and a device left with half a
// configuration would be worse than a late end. Only a conversation that waits for an
// answer, or for its retry, is given up.
inline bool EndeErlaubt(const Leitungsfuehrung& fuehrung, const AntwortUeberwachung& antwort)
{
    return fuehrung.Frei() || antwort.TimeOutZaehler() > 0 || antwort.WiederholungWartet();
}
