/*
 * Paints ticks, blanks and grey boxes into an image and hands a copy of it to a label. KastenBild
 * keeps that image between calls: Leeren replaces it with the empty picture, Zeigen and Sperren
 * paint over the cell that Zelle locates, and each of them ends with Anzeigen.
 */
#include "views/Kaesten.h"

#include "views/MatrixGrundbild.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

// The strokes are pixel recipes from the classic box glyph; drawLine includes both end
// points, so every segment is given with its last pixel and painted without smoothing.

void HakenSetzen(QImage& bild, QPoint zelle, const QColor& farbe)
{
    QPainter p(&bild);
    p.setPen(QPen(farbe, 1));
    p.translate(zelle);
    // The same stroke three times, each one pixel lower: it fills x 6 to 12 and y 5 to 11, which
    // the rectangle in HakenLoeschen has to cover.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(6, 7 + i, 8, 9 + i);
        p.drawLine(8, 9 + i, 12, 5 + i);
    }
}

void HakenLoeschen(QImage& bild, QPoint zelle)
{
    QPainter p(&bild);
    p.fillRect(QRect(zelle + QPoint(6, 4), QSize(7, 8)), Qt::white);
}

void KastenSperren(QImage& bild, QPoint zelle)
{
    QPainter p(&bild);
    p.fillRect(QRect(zelle + QPoint(5, 4), QSize(9, 9)),
               QApplication::palette().color(QPalette::Active, QPalette::Button));
}

KastenBild::KastenBild(QLabel* ziel, const MatrixGeometrie& geometrie, int spalten,
                       bool ohneDiagonale)
    : ziel_(ziel), geometrie_(&geometrie), spalten_(spalten), ohneDiagonale_(ohneDiagonale)
{
    Leeren();
}

KastenBild::KastenBild(QLabel* ziel) : ziel_(ziel)
{
    Leeren();
}

void KastenBild::Leeren()
{
    // The label's size is taken now; after a resize the picture stays as it was until the next
    // call.
    bild_ = geometrie_ ? MatrixGrundbild(ziel_ ? ziel_->contentsRect().size() : QSize(1, 1), *geometrie_, spalten_,
                                         ohneDiagonale_)
                       : VorlageCheckbox();
    Anzeigen();
}

QPoint KastenBild::Zelle(int spalte, int zeile) const
{
    if (!geometrie_)
        return {0, 0};
    // Both numbers must start at 1: cell (1, 1) reads index 0 of each table.
    return {geometrie_->SpaltenVersatz[std::size_t(spalte - 1)],
            geometrie_->ZeilenVersatz[std::size_t(zeile - 1)]};
}

void KastenBild::Zeigen(int spalte, int zeile, bool gesetzt, const QColor& farbe)
{
    if (gesetzt)
        HakenSetzen(bild_, Zelle(spalte, zeile), farbe);
    else
        HakenLoeschen(bild_, Zelle(spalte, zeile));
    Anzeigen();
}

void KastenBild::Sperren(int spalte, int zeile)
{
    KastenSperren(bild_, Zelle(spalte, zeile));
    Anzeigen();
}

void KastenBild::Anzeigen()
{
    if (ziel_)
        ziel_->setPixmap(QPixmap::fromImage(bild_));
}
