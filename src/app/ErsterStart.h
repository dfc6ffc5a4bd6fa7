#pragma once

#include "link/SerielleGeraete.h"

#include <QString>

// The very first start, before any settings file exists: with exactly one USB serial
// adapter plugged in there is nothing to ask, so "COM1" is put on that adapter's stable
// name and written down. With none or several the user chooses with "Zuordnen...".
enum class ErsterStart {
    NichtErster, // there is a settings file already
    Zugeordnet,  // COM1 is the one adapter, written into the settings file
    Offen,       // none or several adapters (or the file refused the write): the user chooses
};

ErsterStart ErsterStartZuordnen(const QString& iniDateiname, const QList<SeriellesGeraet>& geraete);
