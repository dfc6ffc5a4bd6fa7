#include "DiagnoseLampen.h"

#include <QPainter>

namespace {

const QColor Silber(192, 192, 192);
const QColor Gruen(0, 255, 0);
const QColor Grau(128, 128, 128);
// Column 0 has no heading; its lamps sit this far from the left edge.
constexpr int ErsteSpalteX = 5;
// The lamp reaches 5 pixels left of and above its centre and 5 right of and below it.
constexpr int LampenRadius = 5;

// The lamp's box: 11 pixels wide and high around the centre. A 1-pixel outline of a
// rectangle of width w covers w + 1 pixels.
QRect Lampe(QPoint mitte)
{
    return {mitte.x() - LampenRadius, mitte.y() - LampenRadius, 2 * LampenRadius, 2 * LampenRadius};
}

} // namespace

QPoint DiagnoseZelle(const MatrixGeometrie& geometrie, int zeile, int spalte)
{
    const int x = spalte == 0 ? ErsteSpalteX : geometrie.DiagnoseSpaltenMitte[static_cast<std::size_t>(spalte - 1)];
    return {x, geometrie.DiagnoseZeilenMitte + geometrie.ZeilenVersatz[static_cast<std::size_t>(zeile)]};
}

void DiagnoseLampeUnbekanntZeichnen(QImage& bild, const MatrixGeometrie& geometrie, int zeile, int spalte)
{
    DiagnoseLampeZeichnen(bild, geometrie, zeile, spalte, false);
    QPainter p(&bild);
    p.setPen(QPen(Grau, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(Lampe(DiagnoseZelle(geometrie, zeile, spalte)));
}

void DiagnoseLampeZeichnen(QImage& bild, const MatrixGeometrie& geometrie, int zeile, int spalte, bool an)
{
    const QPoint mitte = DiagnoseZelle(geometrie, zeile, spalte);
    QPainter p(&bild);
    if (an) {
        p.setPen(Qt::black);
        p.setBrush(Gruen);
        p.drawEllipse(Lampe(mitte));
        return;
    }
    p.setPen(Silber);
    p.setBrush(Silber);
    p.drawEllipse(Lampe(mitte));
    p.setPen(Qt::black);
    const int x = mitte.x();
    const int y = mitte.y();
    p.drawLine(x - LampenRadius, y, x + LampenRadius, y);
    // Column 0 has no vertical line.
    if (spalte > 0)
        p.drawLine(x, y - LampenRadius, x, y + LampenRadius);
}
