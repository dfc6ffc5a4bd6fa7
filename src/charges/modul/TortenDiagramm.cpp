/*
 * Draws the pie as one series in a chart view and offers it through three C functions, so that a
 * caller handles it as a plain QWidget. Each showing replaces all slices, and reading back builds
 * the pieces from the slices themselves, so there is no second list to keep in step.
 */
#include "TortenDiagramm.h"

#include "charges/Torte.h"

#include <QChart>
#include <QPieSeries>
#include <QPieSlice>

#include <type_traits>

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

// The module's face, as charges/Torte.h names it.
extern "C" {

Q_DECL_EXPORT QWidget* WinQuarnTorteBauen(QWidget* parent)
{
    return new TortenDiagramm(parent);
}

Q_DECL_EXPORT void WinQuarnTorteZeigen(QWidget* diagramm, const std::vector<TortenStueck>& stuecke)
{
    // The widget must come from WinQuarnTorteBauen, as this cast does not check its type.
    static_cast<TortenDiagramm*>(diagramm)->StueckeZeigen(stuecke);
}

Q_DECL_EXPORT void WinQuarnTorteGezeigt(const QWidget* diagramm, std::vector<TortenStueck>* stuecke)
{
    *stuecke = static_cast<const TortenDiagramm*>(diagramm)->Gezeigt();
}

} // extern "C"

// A name with C linkage carries no parameter types, so only these checks tie the functions to the
// types in charges/Torte.h.
static_assert(std::is_same_v<decltype(&WinQuarnTorteBauen), torte::Bauen>);
static_assert(std::is_same_v<decltype(&WinQuarnTorteZeigen), torte::Zeigen>);
static_assert(std::is_same_v<decltype(&WinQuarnTorteGezeigt), torte::Gezeigt>);
