#pragma once

#include "Torte.h"

#include <QString>

#include <optional>

class QWidget;

// Qt Charts and the OpenGL libraries it pulls in cost about a megabyte from the moment they
// are loaded, and a program that spends its days in the tray mostly never shows the chart.
// So the chart is a module loaded the first time it is shown: from beside the program (the
// build tree) or from the program's library folder (installed).
struct TortenBau
{
    std::optional<Torte> torte; // a child of the parent; none when the module cannot be loaded
    QString fehler;             // why not
};

TortenBau TorteBauen(QWidget* parent);
