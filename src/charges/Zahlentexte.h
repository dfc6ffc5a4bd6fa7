#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// Number texts of the charge page, the published items, the connections list and the
// call log. They follow the printf formats the users know from the old program; only the
// decimal sign comes from the regional settings passed in.
namespace Zahlentexte {

// "%<breite>.2f" with the locale's decimal sign.
QString Festkomma(double wert, int breite, const QLocale& locale);

// The digits '0'..'9' of the line's characters at positions von..bis (counted from 1),
// read in order as a decimal number; 0 when there is none. Positions past the end of the
// line count as non-digits, so short or damaged lines simply read lower.
int ZiffernfeldLesen(QStringView zeile, int von, int bis);

// The counter of extension 20 + k (k = 1..8) in a statistics row or an overview line:
// positions 22 + 8(k-1) to 26 + 8(k-1).
int ZaehlerLesen(QStringView zeile, int k);

} // namespace Zahlentexte
