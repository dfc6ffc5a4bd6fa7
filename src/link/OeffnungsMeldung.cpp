#include "OeffnungsMeldung.h"

#include "resources/Meldungen.h"

OeffnungsMeldung OeffnungsMeldungFuer(Leitung::Oeffnungsfehler fehler, const QString& anschluss,
                                      const QString& geraetePfad)
{
    switch (fehler) {
    case Leitung::Oeffnungsfehler::KeineBerechtigung:
        return {MeldungKeineBerechtigung, geraetePfad};
    case Leitung::Oeffnungsfehler::Belegt:
        return {MeldungSchnittstelleBelegt, anschluss};
    case Leitung::Oeffnungsfehler::Fehlt:
        // The port name alone does not say which device the settings file put behind it.
        return {MeldungSchnittstelleOeffnenFehler, QStringLiteral("%1 (%2)").arg(anschluss, geraetePfad)};
    default:
        return {MeldungSchnittstelleOeffnenFehler, anschluss};
    }
}
