/*
 * Paints the empty pictures for the matrices: a single box glyph, a matrix that repeats this glyph
 * at the measured offsets, and the line grid of the diagnostic page. Each function returns a new
 * image and keeps no state between calls.
 */
#include "MatrixGrundbild.h"

#include <QPainter>

namespace {
const QColor Hellgrau(192, 192, 192);
constexpr int GlyphGroesse = 16;
// The vertical lines of the diagnostic grid reach this far below the last row.
constexpr int GitterUeberhangUnten = 33;
// The row lines reach this far right of the centre of the last column ("Ruf").
constexpr int GitterUeberhangRechts = 15;
constexpr int GitterOben = 3;
}

QImage VorlageCheckbox()
{
    QImage bild(GlyphGroesse, GlyphGroesse, QImage::Format_RGB32);
    bild.fill(Hellgrau);
    QPainter p(&bild);
    // The frame runs from 1 to 14, which leaves a grey border one pixel wide at 0 and 15.
    const int rand = 1;
    const int letzte = GlyphGroesse - 1 - rand;
    // sunken frame: dark outer and black inner edge top-left, light bottom-right
    p.setPen(QColor(128, 128, 128));
    p.drawLine(rand, rand, letzte, rand);
    p.drawLine(rand, rand, rand, letzte);
    // Drawn after the dark lines, so the shared corners (1, 14) and (14, 1) end up white. The
    // inner edge below follows the same order, and the white field fills what is left, pixels 3 to
    // 12.
    p.setPen(Qt::white);
    p.drawLine(rand, letzte, letzte, letzte);
    p.drawLine(letzte, rand, letzte, letzte);
    p.setPen(Qt::black);
    p.drawLine(rand + 1, rand + 1, letzte - 1, rand + 1);
    p.drawLine(rand + 1, rand + 1, rand + 1, letzte - 1);
    p.setPen(Hellgrau);
    p.drawLine(rand + 1, letzte - 1, letzte - 1, letzte - 1);
    p.drawLine(letzte - 1, rand + 1, letzte - 1, letzte - 1);
    p.fillRect(QRect(QPoint(rand + 2, rand + 2), QPoint(letzte - 2, letzte - 2)), Qt::white);
    return bild;
}

QImage MatrixGrundbild(QSize groesse, const MatrixGeometrie& geometrie, int spalten,
                       bool ohneDiagonale)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Hellgrau);
    const QImage glyph = VorlageCheckbox();
    QPainter p(&bild);
    // spalten indexes SpaltenVersatz directly and must not exceed its 10 entries. With 8 columns
    // and ohneDiagonale, 64 - 8 = 56 boxes are drawn.
    for (int z = 0; z < int(geometrie.ZeilenVersatz.size()); ++z)
        for (int s = 0; s < spalten; ++s)
            if (!(ohneDiagonale && s == z))
                p.drawImage(geometrie.SpaltenVersatz[s], geometrie.ZeilenVersatz[z], glyph);
    return bild;
}

QImage DiagnoseGitter(QSize groesse, const MatrixGeometrie& geometrie)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Hellgrau);
    QPainter p(&bild);
    p.setPen(Qt::black);
    // A last column centred at x 300 lets the row lines run from 0 to 315.
    const int rechts = geometrie.DiagnoseSpaltenMitte.back() + GitterUeberhangRechts;
    for (int versatz : geometrie.ZeilenVersatz) {
        const int y = geometrie.DiagnoseZeilenMitte + versatz;
        p.drawLine(0, y, rechts, y);
    }
    const int unten = geometrie.ZeilenVersatz.back() + GitterUeberhangUnten;
    for (int x : geometrie.DiagnoseSpaltenMitte)
        p.drawLine(x, GitterOben, x, unten);
    return bild;
}
