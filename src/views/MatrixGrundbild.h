#pragma once

#include "MatrixGeometrie.h"

#include <QImage>
#include <QSize>

// The empty 16 x 16 box glyph of the hand-drawn check boxes and matrix cells: a white
// box in a sunken frame, as a classic Windows check box looks.
QImage VorlageCheckbox();

// Grey background with an empty box in every cell. spalten: how many of the column
// offsets are used (10 for the MSN matrices, 8 for the extension matrix);
// ohneDiagonale leaves out the cells where row and column are the same extension.
QImage MatrixGrundbild(QSize groesse, const MatrixGeometrie& geometrie, int spalten,
                       bool ohneDiagonale);

// The empty grid of the diagnostic matrix: one line per extension row, one per column.
QImage DiagnoseGitter(QSize groesse, const MatrixGeometrie& geometrie);
