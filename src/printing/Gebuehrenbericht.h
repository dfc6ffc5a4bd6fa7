#pragma once

#include "charges/Auswertung.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <map>

class QPagedPaintDevice;

struct GebuehrenberichtAuftrag
{
    bool MitRand = true;               // "Drucken mit breitem schwarzen Rand"
    QString Version;                   // at the foot of every page
    QDateTime Zeitpunkt;               // date and time in the title bar
    QLocale Locale = QLocale::system(); // decimal sign of the amounts
    std::map<int, QString> Bezeichnungen; // designation of each extension, by its number
    // Called when a page cannot be started, before the painter ends: a printer drops the
    // half job rather than print it.
    std::function<void()> Abbrechen;
};

// The job's name in a printer queue and the title of the PDF.
const QString& GebuehrenberichtTitel();

// The statement of a report, in landscape, as one job: the totals on the first page, then
// for each extension of the report its calls on a page of its own, continued on further
// pages when they do not fit, with the sums under the last of them; a sheet that can be
// handed to the person who made the calls. The report must hold its calls
// (Berichtsfilter::mitAnrufen). False when the job could not be started or did not
// complete. Needs no printer support: winquarnctl writes the PDF with it. A printer goes
// through GebuehrenberichtDrucken.
bool GebuehrenberichtAusgeben(QPagedPaintDevice& geraet, const Bericht& bericht, const GebuehrenberichtAuftrag& auftrag);
