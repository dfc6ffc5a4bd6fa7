/*
 * Keeps number and text of the latest message of kind ArtFehler until Vergessen clears both.
 */
#include "StilleAnzeige.h"

#include "resources/Meldungen.h"

void StilleAnzeige::StatusMeldung(int nummer, int art, const QString& text)
{
    if (art != ArtFehler)
        return;
    letzteNummer_ = nummer;
    letzterFehler_ = Meldung(nummer, text);
}

void StilleAnzeige::Vergessen()
{
    letzteNummer_ = 0;
    letzterFehler_.clear();
}
