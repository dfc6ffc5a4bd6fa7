#pragma once

#include "Auswertung.h"

#include <QString>

// The report as an Excel workbook, which LibreOffice and Excel both open: a sheet
// "Übersicht" with the totals per extension and per destination kind, a sheet per
// extension with its calls, and a sheet "Warnungen" with the marked calls. Unlike a CSV
// file, the workbook says what each cell is: phone numbers stay text with their leading 0,
// costs are numbers in euros, dates are dates and durations are times. The report must
// hold its calls (Berichtsfilter::mitAnrufen). The file is written aside and moved in place,
// so that a failed write leaves an older file as it was. False when it cannot be written.
bool ArbeitsmappeSchreiben(const QString& pfad, const Bericht& bericht);
