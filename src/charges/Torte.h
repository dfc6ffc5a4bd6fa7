#pragma once

#include "TortenStuecke.h"

#include <vector>

class QWidget;

// What the chart's module exports (see TortenLader.h). Plain functions over the chart's
// widget: the type information of a class shared across the module's boundary would exist
// twice, once on either side, and a type check (UBSan's) would take the module's object
// for a stranger.
namespace torte {
// A chart built as a child of parent, or null.
using Bauen = QWidget* (*)(QWidget* parent);
// Shows exactly these slices.
using Zeigen = void (*)(QWidget* diagramm, const std::vector<TortenStueck>& stuecke);
// The slices as the chart holds them (text, value, colour), into stuecke.
using Gezeigt = void (*)(const QWidget* diagramm, std::vector<TortenStueck>* stuecke);

inline constexpr char kBauen[] = "WinQuarnTorteBauen";
inline constexpr char kZeigen[] = "WinQuarnTorteZeigen";
inline constexpr char kGezeigt[] = "WinQuarnTorteGezeigt";
} // namespace torte

// The pie chart of the page "Gebührenaufteilung" as the program uses it; the widget
// belongs to the parent it was built with.
class Torte
{
public:
    Torte(QWidget* widget, torte::Zeigen zeigen, torte::Gezeigt gezeigt)
        : widget_(widget), zeigen_(zeigen), gezeigt_(gezeigt)
    {
    }

    QWidget* Widget() const { return widget_; }
    void StueckeZeigen(const std::vector<TortenStueck>& stuecke) { zeigen_(widget_, stuecke); }
    std::vector<TortenStueck> Gezeigt() const
    {
        std::vector<TortenStueck> stuecke;
        gezeigt_(widget_, &stuecke);
        return stuecke;
    }

private:
    QWidget* widget_;
    torte::Zeigen zeigen_;
    torte::Gezeigt gezeigt_;
};
