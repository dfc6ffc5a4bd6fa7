#pragma once

#include <QString>

class QWidget;

// Shows that the settings file refused a write, without stopping the program: the box
// does not block, so the one-second timer and the line go on meanwhile.
void SchreibFehlerZeigen(QWidget& fenster, const QString& meldung);
