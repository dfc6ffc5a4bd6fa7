#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One slice of the charge distribution chart.
struct TortenStueck
{
    QString Text;  // "<Bezeichnung>: <n> Gebühreneinheiten", the extension's number without one
    int Wert = 0;
    QColor Farbe;
};

// The colour of extension 20 + k (k = 1..8): blue, red, yellow, green, olive, maroon,
// teal, navy.
QColor TortenFarbe(int k);

// The slices for the selected entry of the chart list (-1: none, no slices). A month
// between others shows the units used since the entry before it; the first and the last
// entry ("Gesamtübersicht" once a charge pass has run) show their counters as they
// stand. An extension gets a slice only for a positive value. bezeichnungen holds the
// names of extensions 21..28 at index 1..8.
std::vector<TortenStueck> TortenStueckeBerechnen(const QStringList& auswahlZeilen, int gewaehlt,
                                                 const std::array<QString, 9>& bezeichnungen);
