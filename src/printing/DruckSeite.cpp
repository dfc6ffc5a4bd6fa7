/*
 * Draws one report page, placing frame, boxes and texts on a grid of whole device pixels. The cell
 * methods work out position and limits, and TextBegrenzt sets clip and pen, draws, and switches
 * clipping off again. Font and text colour are shared state: Schrift sets them, and Breite
 * measures with whatever font is current. Later drawing covers earlier drawing, so the frame comes
 * first, then the boxes, then their texts.
 */
#include "DruckSeite.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kRahmenStift = 5;

// Where Arial is missing, fonts of the same widths keep the columns from running into
// each other.
QStringList Schriftfamilien()
{
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
}

// A rectangle from (x1, y1) up to, but not including, (x2, y2).
QRect Von(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

DruckSeite::DruckSeite(QPainter& painter, bool mitRand, const QDateTime& zeitpunkt)
    : painter_(painter)
    , raster_{painter.device()->width(), painter.device()->height()}
    , mitRand_(mitRand)
    , zeitpunkt_(zeitpunkt)
{
    Schrift(Groesse::Normal, false);
}

const QString& DruckSeite::Geraetetitel()
{
    static const QString titel = QStringLiteral("Quarn 2610/2620 - Konfiguration");
    return titel;
}

// With the border option the text colour is still white on return, so a caller sets it with
// Schrift before writing into a white box.
void DruckSeite::Seitenrahmen(int r, const QString& titel)
{
    const DruckRaster& g = raster_;
    if (mitRand_) {
        painter_.fillRect(Von(g.Spalte(3), g.Zeile(7), g.Spalte(99) + g.D(), g.Zeile(10)), Qt::black);
        painter_.fillRect(Von(g.Spalte(3), g.Zeile(7), g.Spalte(6), g.Zeile(r + 30) + g.D()), Qt::black);
    }
    // On the black bar the title and the time stand in white.
    const QColor farbe = mitRand_ ? Qt::white : Qt::black;
    Schrift(Groesse::Titel, true, farbe);
    // The title is centred on 52 percent of the width and starts at row 7.5, since 15/110 equals
    // 7.5/55: half a row below the top of the bar.
    Text(52 * g.PW / 100 - Breite(titel) / 2, 15 * g.PH / 110, titel);

    Schrift(Groesse::Normal, false, farbe);
    const QString zeit = zeitpunkt_.time().toString(QStringLiteral("HH:mm"));
    const QString datum = zeitpunkt_.date().toString(QStringLiteral("dd.MM.yyyy"));
    TextRechts(99, 8, zeit);
    Text(g.Spalte(99) - Breite(zeit) - Breite(QStringLiteral("     ")) - Breite(datum), g.Zeile(8), datum);
}

// The two shadow strips are shifted by d and meet in the lower right corner. The pen and brush set
// here stay on the painter; texts set their own pen.
void DruckSeite::Schattenkasten(int x1, int y1, int x2, int y2)
{
    const int d = raster_.D();
    painter_.setPen(QPen(Qt::black, kRahmenStift));
    painter_.setBrush(Qt::white);
    painter_.drawRect(Von(x1, y1, x2, y2));
    painter_.fillRect(Von(x1 + d, y2, x2 + d, y2 + d), Qt::black);
    painter_.fillRect(Von(x2, y1 + d, x2 + d, y2 + d), Qt::black);
}

void DruckSeite::SchattenkastenImRaster(int c1, int r1, int c2, int r2)
{
    Schattenkasten(raster_.Spalte(c1), raster_.Zeile(r1), raster_.Spalte(c2), raster_.Zeile(r2));
}

// With 8 points as normal size, the title gets 16 and small print 4. The colour is only stored,
// because drawing a box changes the painter's pen; it is applied when a text is drawn.
void DruckSeite::Schrift(Groesse groesse, bool fett, const QColor& farbe)
{
    int punkte = kNormalPunkte;
    if (groesse == Groesse::Titel)
        punkte = 2 * kNormalPunkte;
    else if (groesse == Groesse::Klein)
        punkte = kNormalPunkte / 2;
    QFont schrift(Schriftfamilien(), punkte, fett ? QFont::Bold : QFont::Normal);
    painter_.setFont(schrift);
    textFarbe_ = farbe;
}

int DruckSeite::Breite(const QString& text) const
{
    return painter_.fontMetrics().horizontalAdvance(text);
}

void DruckSeite::Text(int x, int y, const QString& text)
{
    TextBegrenzt(x, y, text, 0, 0);
}

void DruckSeite::TextBegrenzt(int x, int y, const QString& text, int x1, int x2)
{
    if (text.isEmpty())
        return;
    if (x2 > x1)
        painter_.setClipRect(Von(x1, y, x2, y + raster_.Zeile(1)));
    else
        painter_.setClipping(false);
    painter_.setPen(textFarbe_);
    // drawText expects the baseline, so the ascent is added to make y the top edge.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text);
    painter_.setClipping(false);
}

void DruckSeite::ZelleLinks(int spalte, int bis, int zeile, const QString& text)
{
    ZelleBei(raster_.Spalte(spalte), spalte, bis, zeile, text);
}

void DruckSeite::ZelleRechts(int von, int spalte, int zeile, const QString& text)
{
    // The gap to the neighbour lies on the cell's left, where its text ends on the right.
    TextBegrenzt(raster_.Spalte(spalte) - Breite(text), raster_.Zeile(zeile), text,
                 raster_.Spalte(von) + Zellabstand(), raster_.Spalte(spalte));
}

// With the column at 300, a header 80 wide and a text 40 wide, x is 300 + 40 - 20 = 320.
void DruckSeite::ZelleZentriert(int spalte, int bis, int zeile, int kopfBreite, const QString& text)
{
    ZelleBei(raster_.Spalte(spalte) + kopfBreite / 2 - Breite(text) / 2, spalte, bis, zeile, text);
}

void DruckSeite::ZelleBei(int x, int von, int bis, int zeile, const QString& text)
{
    TextBegrenzt(x, raster_.Zeile(zeile), text, raster_.Spalte(von), raster_.Spalte(bis) - Zellabstand());
}

void DruckSeite::TextRechts(int spalte, int zeile, const QString& text)
{
    Text(raster_.Spalte(spalte) - Breite(text), raster_.Zeile(zeile), text);
}

void DruckSeite::ZelleGanz(int spalte, int bis, int zeile, const QString& text)
{
    const int x1 = raster_.Spalte(spalte);
    const int x2 = raster_.Spalte(bis) - Zellabstand();
    const int platz = x2 - x1;
    const int breite = Breite(text);
    if (breite <= platz || platz <= 0) {
        ZelleLinks(spalte, bis, zeile, text);
        return;
    }
    const QFont vorher = painter_.font();
    QFont klein = vorher;
    // Half the size still reads on paper; two lines of it fill a row.
    const double kleinste = vorher.pointSizeF() / 2;
    // At 8 points, a text 100 wide in 90 pixels of room gets 8 * 0.9 * 0.98 = 7.06 points; one 300
    // wide would get 2.35 and is held at 4. The 2 percent leave slack, as widths need not shrink
    // exactly with the size.
    klein.setPointSizeF(std::max(kleinste, vorher.pointSizeF() * platz / breite * 0.98));
    painter_.setFont(klein);
    const int y = raster_.Zeile(zeile);
    if (Breite(text) <= platz) {
        TextBegrenzt(x1, y, text, x1, x2);
    } else {
        // As many characters on the first line as fit, the rest on the second.
        qsizetype n = text.size();
        while (n > 1 && Breite(text.first(n)) > platz)
            --n;
        TextBegrenzt(x1, y, text.first(n), x1, x2);
        // The clip is set here for this row: TextBegrenzt would start it at the lower half line
        // and let it reach half a row into the next one.
        painter_.setClipRect(Von(x1, y, x2, y + raster_.Zeile(1)));
        painter_.setPen(textFarbe_);
        painter_.drawText(QPoint(x1, y + raster_.Zeile(1) / 2 + painter_.fontMetrics().ascent()), text.sliced(n));
        painter_.setClipping(false);
    }
    painter_.setFont(vorher);
}

void DruckSeite::Versionszeile(int zeile, const QString& version)
{
    Schrift(Groesse::Klein, false);
    Text(raster_.Spalte(7) + raster_.D(), raster_.Zeile(zeile), QStringLiteral("WinQuarn - Version ") + version);
    // The page is left in normal, regular, black type; a caller that wants bold afterwards sets it
    // again.
    Schrift(Groesse::Normal, false);
}
