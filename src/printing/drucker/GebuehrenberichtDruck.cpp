/*
 * Prints the charge statement on a valid printer, handing the output routine a callback that
 * aborts this printer's job.
 */
#include "GebuehrenberichtDruck.h"

#include <QPrinter>

bool GebuehrenberichtDrucken(QPrinter& drucker, const Bericht& bericht, GebuehrenberichtAuftrag auftrag)
{
    if (!drucker.isValid())
        return false;
    drucker.setDocName(GebuehrenberichtTitel());
    auftrag.Abbrechen = [&drucker] { drucker.abort(); };
    return GebuehrenberichtAusgeben(drucker, bericht, auftrag) && drucker.printerState() != QPrinter::Error;
}
