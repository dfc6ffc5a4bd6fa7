#include "MatrixGeometrie.h"

namespace {

int Mitte(const QRect& r)
{
    return r.left() + r.width() / 2;
}

} // namespace

MatrixGeometrie MatrixGeometrieBerechnen(std::span<const QRect, 10> spaltenKoepfe,
                                         std::span<const QRect, 8> zeilenKoepfe,
                                         std::span<const QRect, 9> diagnoseKoepfe,
                                         const QRect& diagnoseZeile, const QRect& diagnoseMatrix)
{
    MatrixGeometrie g;
    // Centres, so that a two-digit head stands over its boxes as a one-digit one does.
    for (std::size_t s = 0; s < g.SpaltenVersatz.size(); ++s)
        g.SpaltenVersatz[s] = Mitte(spaltenKoepfe[s]) - Mitte(spaltenKoepfe[0]);

    for (std::size_t z = 0; z < g.ZeilenVersatz.size(); ++z)
        g.ZeilenVersatz[z] = zeilenKoepfe[z].top() - zeilenKoepfe[0].top();

    for (std::size_t s = 0; s < g.DiagnoseSpaltenMitte.size(); ++s)
        g.DiagnoseSpaltenMitte[s] = Mitte(diagnoseKoepfe[s]) - diagnoseMatrix.left();

    // The rows of the diagnostic page stand as those of the Zuordnung page, but lower or
    // higher as its headings are: row 21 is the one beside the matrix.
    g.DiagnoseZeilenMitte = diagnoseZeile.top() + diagnoseZeile.height() / 2 - diagnoseMatrix.top();
    return g;
}
