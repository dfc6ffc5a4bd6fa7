#pragma once

#include <QString>

class QLineEdit;

// The masked time fields ("HH:mm", first digit optional) of the time control and the
// alarm clock hold their time as the four characters "HHmm" without the colon, with a
// blank where a digit was left out; "9999" means no time, which the field shows empty.
QString ZeitfeldText(const QLineEdit& feld);
void ZeitfeldSetzen(QLineEdit& feld, const QString& hhmm);
bool ZeitfeldLeer(const QLineEdit& feld);
