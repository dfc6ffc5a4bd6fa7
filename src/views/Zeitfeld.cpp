#include "Zeitfeld.h"

#include <QLineEdit>

QString ZeitfeldText(const QLineEdit& feld)
{
    // displayText keeps the blank of a digit left out, text() would drop it and shift
    // the other digits.
    return feld.displayText().remove(QLatin1Char(':'));
}

void ZeitfeldSetzen(QLineEdit& feld, const QString& hhmm)
{
    feld.setText(hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2));
}
