/*
 * Strict comparison for sorting speed-dial rows: of two equal or two empty texts, neither goes
 * before the other.
 */
#include "KurzwahlSortierung.h"

bool KurzwahlZeileVorher(const QString& a, const QString& b, int spalte, bool aufsteigend)
{
    if (spalte != 1) {
        if (a.isEmpty())
            return false;
        if (b.isEmpty())
            return true;
    }
    const int vergleich = QString::compare(a, b, Qt::CaseInsensitive);
    return aufsteigend ? vergleich < 0 : vergleich > 0;
}
