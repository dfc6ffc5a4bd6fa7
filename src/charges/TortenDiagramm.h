#pragma once

#include "TortenStuecke.h"

#include <QChartView>

#include <vector>

class QPieSeries;

// The pie chart of the page "Gebührenaufteilung": shows the slices it is given and
// nothing before the first selection.
class TortenDiagramm : public QChartView
{
    Q_OBJECT

public:
    explicit TortenDiagramm(QWidget* parent = nullptr);

    void StueckeZeigen(const std::vector<TortenStueck>& stuecke);

    QPieSeries* Reihe() const { return reihe_; }

private:
    QPieSeries* reihe_; // owned by the chart
};
