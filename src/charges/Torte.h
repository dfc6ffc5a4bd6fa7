#pragma once

#include "TortenStuecke.h"

#include <vector>

class QWidget;

// The pie chart of the page "Gebührenaufteilung" as the program uses it. The chart itself
// lives in a module of its own (see TortenLader.h).
class Torte
{
public:
    virtual ~Torte() = default;

    // The chart's widget; it belongs to the parent it was built with.
    virtual QWidget* Widget() = 0;
    // Shows the slices it is given and nothing else.
    virtual void StueckeZeigen(const std::vector<TortenStueck>& stuecke) = 0;
    // The slices as the chart holds them: text, value, colour.
    virtual std::vector<TortenStueck> Gezeigt() const = 0;
};

// What the module exports under the name kTorteBauen: a chart built as a child of parent,
// null when it cannot be built.
using TorteBauenFunktion = Torte* (*)(QWidget* parent);
inline constexpr char kTorteBauen[] = "WinQuarnTorteBauen";
