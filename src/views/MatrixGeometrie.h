#pragma once

#include <QRect>

#include <array>
#include <span>

// Where the 16 x 16 box glyphs of the check-box matrices and the lines of the diagnostic
// grid lie. Taken once from the laid-out label positions of the pages, so that the matrices
// stay aligned under their heads at any font.
struct MatrixGeometrie
{
    // x of each of the 10 MSN columns, relative to the first column (and to the image): the
    // distance between the centres of their heads.
    std::array<int, 10> SpaltenVersatz{};
    // y of each of the 8 extension rows 21..28, relative to the first row.
    std::array<int, 8> ZeilenVersatz{};
    // x centres of the diagnostic columns Amt1, Amt2, Int1, Int2, Int3, Ton, WTon, TFE, Ruf
    // in the coordinates of the image DiagnoseMatrix.
    std::array<int, 9> DiagnoseSpaltenMitte{};
    // y centre of row 21 in DiagnoseMatrix; row r lies at this plus ZeilenVersatz[r].
    int DiagnoseZeilenMitte = 0;
};

// All rectangles in the coordinates of their page (QWidget::geometry()).
// spaltenKoepfe: Text0..Text9; zeilenKoepfe: Text21a..Text28a;
// diagnoseKoepfe: TextAmt1, TextAmt2, TextInt1, TextInt2, TextInt3, TextTon, TextWTon,
// TextTFE, TextRuf; diagnoseZeile: the row label of extension 21 beside the diagnostic
// matrix; diagnoseMatrix: the image DiagnoseMatrix.
MatrixGeometrie MatrixGeometrieBerechnen(std::span<const QRect, 10> spaltenKoepfe,
                                         std::span<const QRect, 8> zeilenKoepfe,
                                         std::span<const QRect, 9> diagnoseKoepfe,
                                         const QRect& diagnoseZeile, const QRect& diagnoseMatrix);
