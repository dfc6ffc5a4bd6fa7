#include "TortenDiagramm.h"

#include <QChart>
#include <QPieSeries>
#include <QPieSlice>

TortenDiagramm::TortenDiagramm(QWidget* parent)
    : QChartView(parent)
    , reihe_(new QPieSeries)
{
    setObjectName(QStringLiteral("TortenDiagramm"));
    setRenderHint(QPainter::Antialiasing);
    chart()->addSeries(reihe_);
    chart()->legend()->hide();
    chart()->setBackgroundRoundness(0);
}

void TortenDiagramm::StueckeZeigen(const std::vector<TortenStueck>& stuecke)
{
    reihe_->clear();
    for (const TortenStueck& stueck : stuecke) {
        QPieSlice* scheibe = reihe_->append(stueck.Text, stueck.Wert);
        scheibe->setColor(stueck.Farbe);
        scheibe->setBorderColor(stueck.Farbe);
        scheibe->setLabelVisible(true);
    }
}

std::vector<TortenStueck> TortenDiagramm::Gezeigt() const
{
    std::vector<TortenStueck> stuecke;
    for (QPieSlice* scheibe : reihe_->slices())
        stuecke.push_back({scheibe->label(), int(scheibe->value()), scheibe->color()});
    return stuecke;
}

extern "C" Q_DECL_EXPORT Torte* WinQuarnTorteBauen(QWidget* parent)
{
    return new TortenDiagramm(parent);
}
