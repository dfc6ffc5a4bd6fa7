#pragma once

#include "MatrixGeometrie.h"

#include <QImage>
#include <QPoint>

// The lamps of the diagnostic matrix, painted onto the grid of DiagnoseGitter. Rows 0..7
// are extensions 21..28; column 0 is the extension's own lamp, 1..8 the resources Amt1 to
// TFE, 9 "Ruf".

// Centre of a cell in the coordinates of the image.
QPoint DiagnoseZelle(const MatrixGeometrie& geometrie, int zeile, int spalte);

// Lights the cell with a green lamp, or clears it: silver over the lamp, then the pieces
// of the grid lines that it covered drawn again.
void DiagnoseLampeZeichnen(QImage& bild, const MatrixGeometrie& geometrie, int zeile, int spalte, bool an);
// A lamp whose state is not known (the device may have changed it while it reported
// nothing): a grey ring on silver, neither lit nor dark.
void DiagnoseLampeUnbekanntZeichnen(QImage& bild, const MatrixGeometrie& geometrie, int zeile, int spalte);
