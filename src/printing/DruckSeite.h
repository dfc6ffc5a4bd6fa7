#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

class QPainter;

// The page grid of the printed reports: positions are fractions of the printable area,
// computed in whole device pixels so that every printer gives the same layout.
struct DruckRaster
{
    int PW = 0; // width of the printable area, landscape
    int PH = 0; // height

    int Spalte(int c) const { return c * (PW / 100); }
    int Zeile(int r) const { return r * (PH / 55); }
    // Unit of shadows and small offsets.
    int D() const { return PW / 200; }
};

// One report page being drawn: the frame, the boxes and the text placement shared by
// both reports. Texts are placed by their top-left corner.
class DruckSeite
{
public:
    enum class Groesse { Normal, Titel, Klein };

    // Normal text size of the printed canvas; the title is twice, the version line half as big.
    static constexpr int kNormalPunkte = 8;

    // The grid is taken from the painter's device, which must be active.
    DruckSeite(QPainter& painter, bool mitRand, const QDateTime& zeitpunkt);

    const DruckRaster& Raster() const { return raster_; }

    // Title of the configuration reports' bar.
    static const QString& Geraetetitel();

    // Title bar, left strip ending at row r + 30 (filled black with the border option),
    // the title, date and time.
    void Seitenrahmen(int r, const QString& titel);
    // A framed white box with a black shadow along its bottom and right side.
    void Schattenkasten(int x1, int y1, int x2, int y2);
    // The same with grid columns and rows.
    void SchattenkastenImRaster(int c1, int r1, int c2, int r2);

    void Schrift(Groesse groesse, bool fett, const QColor& farbe = Qt::black);
    int Breite(const QString& text) const;

    void Text(int x, int y, const QString& text);
    void TextRechts(int spalte, int zeile, const QString& text);

    // Table cells: the text is clipped to its column, which ends a little before the next
    // one begins, so that neither a long value nor a wide font runs into the neighbour.
    // Left-aligned at the column, the cell reaching to column bis.
    void ZelleLinks(int spalte, int bis, int zeile, const QString& text);
    // Right-aligned at the column, the cell beginning at column von.
    void ZelleRechts(int von, int spalte, int zeile, const QString& text);
    // Centred under a header of the given width that starts at the column.
    void ZelleZentriert(int spalte, int bis, int zeile, int kopfBreite, const QString& text);
    // At a pixel position inside the cell from column von to bis.
    void ZelleBei(int x, int von, int bis, int zeile, const QString& text);
    // Left-aligned like ZelleLinks, for a value that must be read whole, such as a phone
    // number: one too wide for its cell is set smaller, and at the smallest size broken
    // over two half rows, rather than cut.
    void ZelleGanz(int spalte, int bis, int zeile, const QString& text);
    // "WinQuarn - Version <version>" in small print at the foot of the box.
    void Versionszeile(int zeile, const QString& version);

private:
    // Draws with the clip from x1 up to x2 over the text's row; no clip when x2 <= x1.
    void TextBegrenzt(int x, int y, const QString& text, int x1, int x2);
    int Zellabstand() const { return raster_.D() / 2; }

    QPainter& painter_;
    DruckRaster raster_;
    bool mitRand_;
    QDateTime zeitpunkt_;
    QColor textFarbe_ = Qt::black;
};
