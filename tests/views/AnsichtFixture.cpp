/*
 * Sets up the pages and the view for tests and reads back single pixels of the pictures shown. The
 * constructor's order matters: forms first, then the layout of the matrix pages, then the geometry
 * measured from it, and last the view that is given this geometry. ZellFarbe uses the same
 * geometry to find a cell.
 */
#include "AnsichtFixture.h"

#include <QApplication>
#include <QLayout>
#include <QPixmap>

namespace {

// The name must exist on the page, as the result of findChild is used unchecked.
QRect Rechteck(const QWidget* seite, const QString& name)
{
    return seite->findChild<QWidget*>(name)->geometry();
}

// Columns come from Text0 to Text9, rows from Text21a to Text28a; the remaining rectangles stay
// empty.
MatrixGeometrie GeometrieAus(const QWidget* zuordnung)
{
    std::array<QRect, 10> spalten;
    for (int s = 0; s < 10; ++s)
        spalten[std::size_t(s)] = Rechteck(zuordnung, QStringLiteral("Text%1").arg(s));
    std::array<QRect, 8> zeilen;
    for (int z = 0; z < 8; ++z)
        zeilen[std::size_t(z)] = Rechteck(zuordnung, QStringLiteral("Text%1a").arg(21 + z));
    const std::array<QRect, 9> diagnose{};
    return MatrixGeometrieBerechnen(spalten, zeilen, diagnose, QRect(), QRect());
}

QWidget* Seite(QWidget* eltern)
{
    auto* seite = new QWidget(eltern);
    return seite;
}

} // namespace

QColor Gesperrt()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// fenster is declared before the pages and so exists when they are created; as their parent it
// also deletes them.
AnsichtFixture::AnsichtFixture()
    : konfiguration(Seite(&fenster)), zuordnung(Seite(&fenster)), berechtigungen(Seite(&fenster)),
      anklopfen(Seite(&fenster)), grundParameter(Seite(&fenster)), anschlussParameter(Seite(&fenster)),
      gebuehren(Seite(&fenster)), kurzwahlen(Seite(&fenster))
{
    uiKonfiguration.setupUi(konfiguration);
    uiZuordnung.setupUi(zuordnung);
    uiBerechtigungen.setupUi(berechtigungen);
    uiAnklopfen.setupUi(anklopfen);
    uiGrund.setupUi(grundParameter);
    uiAnschluss.setupUi(anschlussParameter);
    uiGebuehren.setupUi(gebuehren);
    uiKurzwahlen.setupUi(kurzwahlen);
    // The pages as they are laid out when shown: the matrices take their places from them.
    for (QWidget* seite : {zuordnung, anklopfen}) {
        // Nothing has been shown yet, so the layout is forced here, before the rectangles are read
        // from it below.
        seite->adjustSize();
        seite->layout()->invalidate();
        seite->layout()->activate();
    }
    geometrie = GeometrieAus(zuordnung);
    // The lambda reads ruhe at each call, so a test can change it later.
    ansicht = std::make_unique<KonfigurationsAnsicht>(
        KonfigurationsAnsicht::Seiten{uiKonfiguration, uiZuordnung, uiAnklopfen, uiGrund,
                                      uiAnschluss, grundParameter, anschlussParameter, *gebuehren,
                                      *kurzwahlen, *konfiguration, *zuordnung, *berechtigungen, *anklopfen},
        abbild, werte, geometrie, [this] { return ruhe; });
}

AnsichtFixture::~AnsichtFixture() = default;

void AnsichtFixture::Anzeigen()
{
    ansicht->GrundkonfigurationAnzeigen();
    ansicht->EndgeraetekonfigurationAnzeigen();
}

// Column and row count from 1, the offsets from 0: column 3, row 2 uses SpaltenVersatz[2] and
// ZeilenVersatz[1], then goes 8 right and 9 down into the cell.
QColor AnsichtFixture::ZellFarbe(const QString& bild, int spalte, int zeile) const
{
    const QImage b = Label(bild)->pixmap().toImage();
    const QPoint zelle(geometrie.SpaltenVersatz[std::size_t(spalte - 1)],
                       geometrie.ZeilenVersatz[std::size_t(zeile - 1)]);
    return b.pixelColor(zelle + QPoint(8, 9));
}

QColor AnsichtFixture::KastenFarbe(const QString& bild) const
{
    return Label(bild)->pixmap().toImage().pixelColor(8, 9);
}
