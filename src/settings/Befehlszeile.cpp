/*
 * Collects the start flags in one pass over the arguments and settles the one conflict between
 * them afterwards, when the order no longer matters.
 */
#include "Befehlszeile.h"

Befehlszeile Befehlszeile::Auswerten(const QStringList& argumente)
{
    Befehlszeile befehlszeile;
    // An empty list skips the loop and leaves the defaults.
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        // "debug" and "Debug" both match, "-debug" does not.
        const QString wort = argumente[i].toUpper();
        if (wort == QStringLiteral("AUTOENDE"))
            befehlszeile.AutoEnde = true;
        else if (wort == QStringLiteral("ZYKLISCH"))
            befehlszeile.ZyklischStart = true;
        else if (wort == QStringLiteral("DEBUG"))
            befehlszeile.Debug = true;
        else if (wort == QStringLiteral("DIAGNOSE"))
            befehlszeile.DiagnoseNachLesen = true;
        else if (wort == QStringLiteral("ICON"))
            befehlszeile.Icon = true;
    }
    // An unattended charge reading closes by itself; cyclic reading would keep it busy.
    if (befehlszeile.AutoEnde)
        befehlszeile.ZyklischStart = false;
    return befehlszeile;
}
