#include "Zahlentexte.h"

namespace Zahlentexte {

QString Festkomma(double wert, int breite, const QLocale& locale)
{
    // A product with a zero price may be -0; it is shown as the plain 0 it stands for.
    QString text = QString::asprintf("%.2f", wert == 0.0 ? 0.0 : wert);
    const qsizetype punkt = text.indexOf(u'.');
    if (punkt >= 0)
        text.replace(punkt, 1, locale.decimalPoint());
    return text.rightJustified(breite, u' ');
}

int ZiffernfeldLesen(QStringView zeile, int von, int bis)
{
    int wert = 0;
    for (int position = von; position <= bis && position <= zeile.size(); ++position) {
        const QChar zeichen = zeile[position - 1];
        if (zeichen >= u'0' && zeichen <= u'9')
            wert = wert * 10 + (zeichen.unicode() - u'0');
    }
    return wert;
}

int ZaehlerLesen(QStringView zeile, int k)
{
    const int ende = 26 + 8 * (k - 1);
    return ZiffernfeldLesen(zeile, ende - 4, ende);
}

} // namespace Zahlentexte
