#include "Zeitfeld.h"

#include <QLineEdit>

namespace {

const QString KeineZeit = QStringLiteral("9999");

} // namespace

QString ZeitfeldText(const QLineEdit& feld)
{
    if (ZeitfeldLeer(feld))
        return KeineZeit;
    // displayText keeps the blank of a digit left out, text() would drop it and shift
    // the other digits.
    return feld.displayText().remove(QLatin1Char(':'));
}

void ZeitfeldSetzen(QLineEdit& feld, const QString& hhmm)
{
    if (hhmm == KeineZeit)
        return feld.clear();
    feld.setText(hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2));
}

bool ZeitfeldLeer(const QLineEdit& feld)
{
    return feld.displayText().remove(QLatin1Char(':')).trimmed().isEmpty();
}
