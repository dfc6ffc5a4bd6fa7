/*
 * Runs a print request as one painter session on a printer or a PDF writer. DruckAusgeben prepares
 * the device, opens the painter, draws the reports that the mode and firmware call for, and closes
 * the job. A null result of the QPrinter cast marks a device without a printer state to check.
 */
#include "DruckAusgabe.h"

#include "model/FirmwareStufen.h"
#include "printing/DruckSeite.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

const QString& Auftragstitel()
{
    static const QString titel = QStringLiteral("Quarn - Konfiguration");
    return titel;
}

// Must run before QPainter::begin, because the first page takes its layout when painting starts.
void AuftragEinrichten(QPagedPaintDevice& geraet)
{
    geraet.setPageOrientation(QPageLayout::Landscape);
    if (auto* drucker = dynamic_cast<QPrinter*>(&geraet))
        drucker->setDocName(Auftragstitel());
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&geraet))
        pdf->setTitle(Auftragstitel());
}

// Returns false so that the caller can leave in one statement. Only a QPrinter has an abort; on
// other devices just the painter is ended.
bool Abbrechen(QPagedPaintDevice& geraet, QPainter& painter)
{
    if (auto* drucker = dynamic_cast<QPrinter*>(&geraet))
        drucker->abort();
    painter.end();
    return false;
}

} // namespace

bool DruckAusgeben(QPagedPaintDevice& geraet, const DruckAuftrag& auftrag)
{
    auto* drucker = dynamic_cast<QPrinter*>(&geraet);
    if (drucker && !drucker->isValid())
        return false;
    AuftragEinrichten(geraet);

    QPainter painter;
    if (!painter.begin(&geraet))
        return false;

    const bool konfiguration = auftrag.Modus != DruckModus::Kurzwahlen;
    const bool kurzwahlen =
        auftrag.Modus != DruckModus::Parametrierung && auftrag.FirmwareNummer >= FirmwareErweitert;
    if (konfiguration) {
        DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
        KonfigurationsBerichtZeichnen(seite, auftrag.Konfiguration, auftrag.Version);
    }
    if (kurzwahlen) {
        // begin has already opened the first page, so a new one is needed only between the two
        // reports.
        if (konfiguration && !geraet.newPage())
            return Abbrechen(geraet, painter);
        DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
        KurzwahlBerichtZeichnen(seite, auftrag.Kurzwahlen, auftrag.AnzahlAnschluesse, auftrag.Version);
    }

    // Ended explicitly rather than by the destructor, so that a failure to finish reaches the
    // caller.
    if (!painter.end())
        return false;
    return !drucker || drucker->printerState() != QPrinter::Error;
}
