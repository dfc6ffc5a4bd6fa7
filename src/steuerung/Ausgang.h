#pragma once

#include <QString>

// How a request to the telephone system ended, as the command line's exit code says it.
enum class Ausgang {
    Erledigt = 0,
    // The device did not answer, its firmware is too old, or the image was incomplete.
    KeineAntwort = 1,
    FalscherAufruf = 2,
    PasswortAbgelehnt = 3,
    // The port is absent, used by another program, or not permitted.
    Schnittstelle = 4,
};

struct Auftragsende
{
    Ausgang ausgang = Ausgang::Erledigt;
    // The German message for the user; empty when done.
    QString meldung;

    bool Erfolg() const { return ausgang == Ausgang::Erledigt; }
};
