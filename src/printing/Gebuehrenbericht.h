#pragma once

#include "charges/Auswertung.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <map>

class QPagedPaintDevice;

struct GebuehrenberichtAuftrag
{
    bool MitRand = true;               // "Drucken mit breitem schwarzen Rand"
    QString Version;                   // at the foot of every page
    QDateTime Zeitpunkt;               // date and time in the title bar
    QLocale Locale = QLocale::system(); // decimal sign of the amounts
    std::map<int, QString> Bezeichnungen; // designation of each extension, by its number
};

// The statement of a report, in landscape, as one job: the totals on the first page, then
// for each extension of the report its calls on a page of its own, continued on further
// pages when they do not fit, with the sums under the last of them; a sheet that can be
// handed to the person who made the calls. The report must hold its calls
// (Berichtsfilter::mitAnrufen). False when the job could not be started or did not
// complete.
bool GebuehrenberichtAusgeben(QPagedPaintDevice& geraet, const Bericht& bericht, const GebuehrenberichtAuftrag& auftrag);
