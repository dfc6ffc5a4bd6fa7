#pragma once

#include "printing/KonfigurationsBericht.h"
#include "printing/KurzwahlBericht.h"

#include <QDateTime>
#include <QString>

#include <vector>

class QPagedPaintDevice;

// What a print request asks for: the entries of the print menu.
enum class DruckModus { Parametrierung = 0, Kurzwahlen = 1, Alles = 2 };

struct DruckAuftrag
{
    DruckModus Modus = DruckModus::Parametrierung;
    bool MitRand = true;        // "Drucken mit breitem schwarzen Rand"
    QString Version;            // the program's version, printed at the foot of each page
    QDateTime Zeitpunkt;        // date and time in the title bar
    int FirmwareNummer = 0;
    int AnzahlAnschluesse = 0;  // extensions named in the speed-dial attributes
    KonfigurationsDruckdaten Konfiguration;
    std::vector<KurzwahlDruckzeile> Kurzwahlen; // in the list's current order
};

// Prints the reports of the request as one job on the device, in landscape: a QPrinter
// for the printer, a QPdfWriter for a PDF file. Returns false when the job could not be
// started or did not complete; a job already begun is then aborted where the device
// allows it.
bool DruckAusgeben(QPagedPaintDevice& geraet, const DruckAuftrag& auftrag);
