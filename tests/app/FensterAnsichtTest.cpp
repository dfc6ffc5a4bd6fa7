/*
 * Checks a main window that has no line behind it: the fixture puts a sample image into the window
 * and has the configuration views draw it, and the tests then read labels, matrix pixels and the
 * image itself. One test covers the way from image to display, the other the way from an edited
 * field back into the image and on to the overview label.
 */
#include "FensterFixture.h"
#include "Beispielanlage.h"
#include "app/HauptFenster.h"
#include "views/KonfigurationsAnsicht.h"
#include "views/Seiten.h"
#include "ui_HauptFenster.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

const QColor Weiss{255, 255, 255};
const QColor Schwarz{0, 0, 0};

// The real window shows the image through its configuration views and stores pending
// edits when the user changes sub-pages.
class FensterAnsichtTest : public FensterFixture
{
protected:
    FensterAnsichtTest()
    {
        OhneLeitungBauen();
        Oeffnen(); // stops at the missing port
        // Replacing the image alone is not relied on to redraw anything; both views are told to
        // show it, so this order matters.
        fenster->Abbild() = Beispielanlage();
        fenster->Konfigurationsansicht().GrundkonfigurationAnzeigen();
        fenster->Konfigurationsansicht().EndgeraetekonfigurationAnzeigen();
    }

    // Searches all descendants by object name and type; null if either does not match.
    template <typename T> T* Element(const char* name)
    {
        return fenster->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(FensterAnsichtTest, MatrixLiegtUnterDenKoepfen)
{
    const QImage bild = Element<QLabel>("MSNMatrixZuordnung")->pixmap().toImage();
    const MatrixGeometrie& g = fenster->Geometrie();
    // The added (8, 9) moves from the cell's corner to a pixel inside it; the neighbouring column
    // in the same row must stay white.
    EXPECT_EQ(bild.pixelColor(QPoint(g.SpaltenVersatz[9], g.ZeilenVersatz[7]) + QPoint(8, 9)), Schwarz);
    EXPECT_EQ(bild.pixelColor(QPoint(g.SpaltenVersatz[8], g.ZeilenVersatz[7]) + QPoint(8, 9)), Weiss);
    EXPECT_EQ(Element<QLabel>("MSN0")->text(), QStringLiteral("4711001"));
}

TEST_F(FensterAnsichtTest, UnterseitenwechselSpeichertDieAenderungen)
{
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Parametrierung));
    QTabWidget& unterseiten = fenster->Seiten().ParametrierungPageControl();
    unterseiten.setCurrentIndex(int(Parametrierseite::AnschlussParameter));
    Element<QComboBox>("BerechtigungsAuswahl")->setCurrentIndex(4);
    // Leaving the sub-page is what stores the choice: index 4 arrives as value 4 for entry 1,
    // shown in the label of extension 21.
    unterseiten.setCurrentIndex(int(Parametrierseite::GrundParameter));
    EXPECT_EQ(fenster->Abbild().Berechtigung(1), 4);
    EXPECT_EQ(Element<QLabel>("Berechtigung21")->text(), QStringLiteral("Keine"));

    // Pictures are written only when the variable names a directory; a failed save does not fail
    // the test.
    const QString verzeichnis = qEnvironmentVariable("WINQUARN_BILDER");
    if (!verzeichnis.isEmpty()) {
        for (Hauptseite seite : {Hauptseite::Zuordnung, Hauptseite::Berechtigungen}) {
            fenster->Form().MainPageControl->setCurrentIndex(int(seite));
            fenster->grab().save(QStringLiteral("%1/Fenster-%2.png").arg(verzeichnis).arg(int(seite)));
        }
    }
}

} // namespace
