/*
 * Turns the label rectangles of the pages into the offsets and centres at which the matrices and
 * the diagnostic grid are drawn.
 */
#include "MatrixGeometrie.h"

namespace {
// The two-digit head "10" starts further left than its column of boxes.
constexpr int ZweistelligerKopfAusgleich = 4;
}

MatrixGeometrie MatrixGeometrieBerechnen(std::span<const QRect, 10> spaltenKoepfe,
                                         std::span<const QRect, 8> zeilenKoepfe,
                                         std::span<const QRect, 9> diagnoseKoepfe,
                                         const QRect& diagnoseMatrix)
{
    MatrixGeometrie g;
    for (std::size_t s = 0; s < g.SpaltenVersatz.size(); ++s)
        g.SpaltenVersatz[s] = spaltenKoepfe[s].left() - spaltenKoepfe[0].left();
    // With the first head at x 70 and the last at 250, the offset is 180 + 4 = 184.
    g.SpaltenVersatz[9] += ZweistelligerKopfAusgleich;

    for (std::size_t z = 0; z < g.ZeilenVersatz.size(); ++z)
        g.ZeilenVersatz[z] = zeilenKoepfe[z].top() - zeilenKoepfe[0].top();

    // A head at x 100, 21 wide, over an image at x 40 gives 100 + 10 - 40 = 70; the half pixel is
    // dropped.
    for (std::size_t s = 0; s < g.DiagnoseSpaltenMitte.size(); ++s)
        g.DiagnoseSpaltenMitte[s] = diagnoseKoepfe[s].left() + diagnoseKoepfe[s].width() / 2
                                    - diagnoseMatrix.left();

    g.DiagnoseZeilenMitte = zeilenKoepfe[0].top() + zeilenKoepfe[0].height() / 2
                            - diagnoseMatrix.top();
    return g;
}
