/*
 * Matches rows to a minute by text, so a time with a blank digit is never due.
 */
#include "Zeitplan.h"

#include "Uhr.h"
#include "settings/Einstellungen.h"

bool Wochenende(const QDate& datum)
{
    return datum.dayOfWeek() >= Qt::Saturday;
}

QString FaelligeDatei(std::span<const ZeitZeile> zeilen, const QDateTime& jetzt)
{
    const QString uhrzeit = UhrzeitText(jetzt);
    const bool wochenende = Wochenende(jetzt.date());
    QString datei;
    // A later due row replaces an earlier one even when its file name is empty.
    for (const ZeitZeile& zeile : zeilen)
        if (zeile.Zeit == uhrzeit && (wochenende ? zeile.SaSo : zeile.MoFr))
            datei = zeile.Datei.left(kDateinameLaengeMax);
    return datei;
}
