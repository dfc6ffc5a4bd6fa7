#pragma once

#include "charges/Torte.h"

#include <QChartView>

class QPieSeries;

// The pie chart drawn by Qt Charts.
class TortenDiagramm : public QChartView, public Torte
{
    Q_OBJECT

public:
    explicit TortenDiagramm(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void StueckeZeigen(const std::vector<TortenStueck>& stuecke) override;
    std::vector<TortenStueck> Gezeigt() const override;

private:
    QPieSeries* reihe_; // owned by the chart
};
