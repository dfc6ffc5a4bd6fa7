#pragma once

#include "charges/TortenStuecke.h"

#include <QWidget>

#include <vector>

class QChartView;
class QGridLayout;
class QPieSeries;

// The pie chart drawn by Qt Charts, with the names of its slices listed beside it: the
// labels of small slices would lie on top of each other on the pie, and those near its
// edge would be cut.
class TortenDiagramm : public QWidget
{
    Q_OBJECT

public:
    explicit TortenDiagramm(QWidget* parent = nullptr);

    void StueckeZeigen(const std::vector<TortenStueck>& stuecke);
    std::vector<TortenStueck> Gezeigt() const;

private:
    QChartView* ansicht_;
    QPieSeries* reihe_; // owned by the chart
    QWidget* legende_;
    QGridLayout* zeilen_;
};
