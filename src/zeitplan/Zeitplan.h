#pragma once

#include <QDateTime>
#include <QString>

#include <span>

// One row of the time control as the check sees it: the texts of its fields and boxes.
struct ZeitZeile
{
    QString Zeit; // "HHmm" as the masked field holds it, a blank for a digit left out
    QString Datei;
    bool MoFr = false;
    bool SaSo = false;
};

// Saturday and Sunday count as weekend, every other day as a working day.
bool Wochenende(const QDate& datum);

// The file of the row due at this minute, at most its first 128 characters; when several
// rows are due the last one wins. Empty when none is due.
QString FaelligeDatei(std::span<const ZeitZeile> zeilen, const QDateTime& jetzt);
