#pragma once

#include "Anrufsatz.h"

#include <QtGlobal>

#include <optional>

// Calls, units, costs and talk time of a group of calls. A record still waiting for its
// charges counts as a call only.
struct Summen
{
    qint64 anrufe = 0;
    qint64 einheiten = 0;
    qint64 kostenCent = 0;
    qint64 sekunden = 0;

    void Hinzufuegen(const std::optional<Anrufgebuehren>& gebuehren)
    {
        ++anrufe;
        if (gebuehren) {
            einheiten += gebuehren->einheiten;
            kostenCent += gebuehren->kostenCent;
            sekunden += gebuehren->sekunden;
        }
    }
    Summen& operator+=(const Summen& s)
    {
        anrufe += s.anrufe;
        einheiten += s.einheiten;
        kostenCent += s.kostenCent;
        sekunden += s.sekunden;
        return *this;
    }
    friend bool operator==(const Summen&, const Summen&) = default;
};
