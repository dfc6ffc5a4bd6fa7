#pragma once

#include "link/Leitung.h"

#include <QString>

// The status message for a port that did not open: what the user can do about it, where
// the cause is known.
struct OeffnungsMeldung
{
    int nummer;
    QString text; // fills the message's "%s"
};

// The message for a network line that went away by itself.
OeffnungsMeldung VerlustMeldungFuer(const QString& geraetePfad);

// sperrenderProzess: the process a port found Belegt is locked by, named when known.
OeffnungsMeldung OeffnungsMeldungFuer(Leitung::Oeffnungsfehler fehler, const QString& anschluss,
                                      const QString& geraetePfad, qint64 sperrenderProzess = 0);
