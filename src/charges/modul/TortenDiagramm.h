#pragma once

#include "charges/TortenStuecke.h"

#include <QChartView>

#include <vector>

class QPieSeries;

// The pie chart drawn by Qt Charts.
class TortenDiagramm : public QChartView
{
    Q_OBJECT

public:
    explicit TortenDiagramm(QWidget* parent = nullptr);

    void StueckeZeigen(const std::vector<TortenStueck>& stuecke);
    std::vector<TortenStueck> Gezeigt() const;

private:
    QPieSeries* reihe_; // owned by the chart
};
