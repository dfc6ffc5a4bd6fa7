#pragma once

#include "FormularEigenschaften.h"
#include "model/Nebenstellen.h"

#include <QWidget>

#include <array>
#include <cstddef>

// The controls of a page that stand in a column, one per extension, one per MSN or one per
// numbered row, as the form declares them: FormularEigenschaft::Spalte names the column,
// FormularEigenschaft::Anschluss, FormularEigenschaft::Msn or FormularEigenschaft::Zeile the
// row. The arrays are indexed from 0 everywhere: index 0 is extension 21 (index 7 extension
// 28), MSN 0, or row 1. A row the page lacks is null.
inline constexpr std::size_t AnschlussZeilen = 8;
inline constexpr std::size_t MsnZeilen = 10;

template <typename T> using JeAnschluss = std::array<T*, AnschlussZeilen>;
template <typename T> using JeMsn = std::array<T*, MsnZeilen>;

template <typename T, std::size_t N>
std::array<T*, N> FormularSpaltenZeilen(const QWidget& seite, const char* spalte, const char* zeilenEigenschaft,
                                        int ersteZeile)
{
    std::array<T*, N> zeilen{};
    for (T* steuerelement : seite.findChildren<T*>()) {
        if (steuerelement->property(FormularEigenschaft::Spalte).toByteArray() != spalte)
            continue;
        const int zeile = steuerelement->property(zeilenEigenschaft).toInt() - ersteZeile;
        if (zeile >= 0 && zeile < int(N))
            zeilen[std::size_t(zeile)] = steuerelement;
    }
    return zeilen;
}

// spalte: one of FormularSpalte.
template <typename T> JeAnschluss<T> AnschlussSpalte(const QWidget& seite, const char* spalte)
{
    return FormularSpaltenZeilen<T, AnschlussZeilen>(seite, spalte, FormularEigenschaft::Anschluss, ErsteNebenstelle);
}

template <typename T> JeMsn<T> MsnSpalte(const QWidget& seite, const char* spalte)
{
    return FormularSpaltenZeilen<T, MsnZeilen>(seite, spalte, FormularEigenschaft::Msn, 0);
}

// A page's numbered rows that are no extensions (FormularEigenschaft::Zeile, from 1).
template <typename T, std::size_t N> std::array<T*, N> ZeilenSpalte(const QWidget& seite, const char* spalte)
{
    return FormularSpaltenZeilen<T, N>(seite, spalte, FormularEigenschaft::Zeile, 1);
}
