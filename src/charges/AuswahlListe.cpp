#include "AuswahlListe.h"

const QString AuswahlListe::Gesamtuebersicht = QStringLiteral("Gesamtübersicht");

bool AuswahlListe::UebersichtEintragen(const QString& uebersichtszeile)
{
    bool gefunden = false;
    for (qsizetype i = 0; i < Eintraege.size(); ++i) {
        if (Eintraege[i] != Gesamtuebersicht)
            continue;
        gefunden = true;
        // The latest month read at start runs on up to now, so it shares the counters.
        if (i > 0)
            Zeilen[i - 1] = uebersichtszeile;
        Zeilen[i] = uebersichtszeile;
    }
    if (!gefunden)
        Anhaengen(Gesamtuebersicht, uebersichtszeile);
    return !gefunden;
}
