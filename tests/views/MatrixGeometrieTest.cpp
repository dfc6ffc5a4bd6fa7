/*
 * Checks how the offsets of a matrix are derived from the rectangles of its head labels, and that
 * the two background images are painted at those offsets. The image tests compute the geometry
 * first and then probe single pixels at positions taken from it, so an error in the geometry can
 * show up in them too.
 */
#include "views/MatrixGeometrie.h"
#include "views/MatrixGrundbild.h"

#include <gtest/gtest.h>

namespace {

// The rectangles are given as left, top, width and height, in the coordinates of their page.
struct Koepfe
{
    std::array<QRect, 10> spalten;
    std::array<QRect, 8> zeilen;
    std::array<QRect, 9> diagnose;
    QRect diagnoseZeile{6, 40, 22, 15};
    QRect diagnoseMatrix{30, 22, 370, 150};
};

// Heads of a page laid out with uneven steps, as hand-placed labels are.
Koepfe Beispiel()
{
    Koepfe k;
    // The steps alternate between 19 and 20, but the last is only 15 because the wider tenth head
    // starts further left; its centre is still 19 from the ninth's.
    const std::array<int, 10> links{120, 139, 159, 178, 198, 217, 237, 256, 276, 291};
    for (int s = 0; s < 9; ++s)
        k.spalten[s] = QRect(links[s], 20, 12, 14);
    k.spalten[9] = QRect(links[9], 20, 20, 14); // the two-digit head is wider
    // Rows are 19 apart with one extra pixel from the fifth on, so the last offset is 7 * 19 + 1 =
    // 134.
    for (int z = 0; z < 8; ++z)
        k.zeilen[z] = QRect(4, 40 + 19 * z + (z > 3 ? 1 : 0), 20, 15);
    for (int s = 0; s < 9; ++s)
        k.diagnose[s] = QRect(53 + 36 * s, 6, 35, 14);
    return k;
}

TEST(MatrixGeometrie, SpaltenUndZeilenRelativZumErstenKopf)
{
    const Koepfe k = Beispiel();
    const MatrixGeometrie g = MatrixGeometrieBerechnen(k.spalten, k.zeilen, k.diagnose, k.diagnoseZeile, k.diagnoseMatrix);
    EXPECT_EQ(g.SpaltenVersatz[0], 0);
    EXPECT_EQ(g.SpaltenVersatz[1], 19);
    EXPECT_EQ(g.SpaltenVersatz[8], 156);
    // the wider two-digit head "10" counts from its centre: 291 + 10 - (120 + 6)
    EXPECT_EQ(g.SpaltenVersatz[9], 175);
    EXPECT_EQ(g.ZeilenVersatz[0], 0);
    EXPECT_EQ(g.ZeilenVersatz[3], 57);
    EXPECT_EQ(g.ZeilenVersatz[7], 134);
}

TEST(MatrixGeometrie, DiagnoseMittenInBildkoordinatenMitAbgeschnittenerHaelfte)
{
    const Koepfe k = Beispiel();
    const MatrixGeometrie g = MatrixGeometrieBerechnen(k.spalten, k.zeilen, k.diagnose, k.diagnoseZeile, k.diagnoseMatrix);
    // left 53 + 35/2 (17) - image left 30
    EXPECT_EQ(g.DiagnoseSpaltenMitte[0], 40);
    // Comes to 328: the ninth head starts at 53 + 288, and its half width is again cut to 17.
    EXPECT_EQ(g.DiagnoseSpaltenMitte[8], 53 + 8 * 36 + 17 - 30);
    // the diagnostic page's own row 21: top 40 + 15/2 (7) - image top 22
    EXPECT_EQ(g.DiagnoseZeilenMitte, 25);
}

TEST(MatrixGrundbild, LeereKaestenNurAufDenZellenOhneDiagonale)
{
    const Koepfe k = Beispiel();
    const MatrixGeometrie g = MatrixGeometrieBerechnen(k.spalten, k.zeilen, k.diagnose, k.diagnoseZeile, k.diagnoseMatrix);
    const QImage bild = MatrixGrundbild(QSize(200, 160), g, 8, true);
    const QRgb grau = qRgb(192, 192, 192);
    const auto kastenMitte = [&](int s, int z) {
        // Offsets count from the image's origin, and 8 more is the middle of a 16 pixel box:
        // column 1, row 0 gives the pixel (27, 8).
        return bild.pixel(g.SpaltenVersatz[s] + 8, g.ZeilenVersatz[z] + 8);
    };
    EXPECT_EQ(kastenMitte(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(kastenMitte(7, 6), qRgb(255, 255, 255));
    EXPECT_EQ(kastenMitte(3, 3), grau);          // an extension does not wait on itself
    EXPECT_EQ(bild.pixel(199, 159), grau);        // outside every cell
    // The ninth column would be probed at x = 156 + 8 = 164, inside the 200 pixel width, so grey
    // means it was left out and not cut off.
    EXPECT_EQ(kastenMitte(8, 0), grau);           // only eight columns used
    EXPECT_EQ(VorlageCheckbox().size(), QSize(16, 16));
}

TEST(MatrixGrundbild, DiagnoseGitterLinienAnDenMitten)
{
    const Koepfe k = Beispiel();
    const MatrixGeometrie g = MatrixGeometrieBerechnen(k.spalten, k.zeilen, k.diagnose, k.diagnoseZeile, k.diagnoseMatrix);
    const QImage bild = DiagnoseGitter(k.diagnoseMatrix.size(), g);
    const QRgb schwarz = qRgb(0, 0, 0);
    // The vertical lines start at y = 3, which the grey pixel just above confirms.
    EXPECT_EQ(bild.pixel(g.DiagnoseSpaltenMitte[4], 3), schwarz);
    EXPECT_EQ(bild.pixel(g.DiagnoseSpaltenMitte[4], 2), qRgb(192, 192, 192));
    EXPECT_EQ(bild.pixel(0, g.DiagnoseZeilenMitte + g.ZeilenVersatz[5]), schwarz);
    // The horizontal lines end 15 pixels past the last column centre, at 328 + 15 = 343, well
    // before the image's width of 370.
    EXPECT_EQ(bild.pixel(g.DiagnoseSpaltenMitte[8] + 15, g.DiagnoseZeilenMitte), schwarz);
    EXPECT_EQ(bild.pixel(g.DiagnoseSpaltenMitte[8] + 16, g.DiagnoseZeilenMitte), qRgb(192, 192, 192));
}

} // namespace
