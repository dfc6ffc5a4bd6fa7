#pragma once

#include "views/MatrixGeometrie.h"

#include <QColor>
#include <QImage>
#include <QPoint>

class QLabel;

// The three strokes of the hand-drawn boxes, on a 16 x 16 box glyph whose top-left
// corner lies at zelle in the image.
void HakenSetzen(QImage& bild, QPoint zelle, const QColor& farbe); // a tick three pixels thick
void HakenLoeschen(QImage& bild, QPoint zelle);                    // wipes a tick
void KastenSperren(QImage& bild, QPoint zelle);                    // box shows as unavailable

// A picture of boxes shown by an image label: a matrix of cells placed by the matrix
// geometry, or one single box. Every stroke is shown at once.
class KastenBild
{
public:
    // A matrix with the given number of columns; ohneDiagonale for the extension matrix,
    // where no extension knocks at itself. The geometry is the window's and is read at
    // every stroke, so it may be measured after the matrix has been made.
    KastenBild(QLabel* ziel, const MatrixGeometrie& geometrie, int spalten, bool ohneDiagonale);
    // One single box.
    explicit KastenBild(QLabel* ziel);

    // Every cell shows the empty box again, as before the first display.
    void Leeren();

    // Cells are addressed 1-based: column 1..spalten, row 1..8 (extension 20 + row).
    // A single box has only cell (1, 1).
    void Zeigen(int spalte, int zeile, bool gesetzt, const QColor& farbe);
    void Sperren(int spalte, int zeile);

    const QImage& Bild() const { return bild_; }
    QPoint Zelle(int spalte, int zeile) const;

private:
    void Anzeigen();

    QLabel* ziel_;
    const MatrixGeometrie* geometrie_ = nullptr; // null for a single box
    int spalten_ = 1;
    bool ohneDiagonale_ = false;
    QImage bild_;
};
