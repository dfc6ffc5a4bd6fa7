#pragma once

#include "link/SerielleGeraete.h"

#include <QString>

// The entry of the "Anschluß" list: the port as the user knows it and the device behind
// it, "COM 1 – /dev/ttyUSB0 (FT232R USB UART)". A stable name is shown as the device it
// leads to, which is shorter and what the system's own tools show.
QString AnschlussEintrag(int nummer, const QString& geraetePfad, const QList<SeriellesGeraet>& geraete);

// One line of the "Zuordnen..." list: the name that will be stored, and what the device is.
QString GeraeteZeile(const SeriellesGeraet& geraet);
