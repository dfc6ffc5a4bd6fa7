#pragma once

#include "steuerung/Ausgang.h"

#include <QByteArray>
#include <QString>

// Data to standard output, messages to standard error, both UTF-8.
namespace Konsole {

void Daten(const QByteArray& daten);
void Meldung(const QString& text);
// The message of a failed request, and its exit code.
int Ende(const Auftragsende& ende);

} // namespace Konsole
