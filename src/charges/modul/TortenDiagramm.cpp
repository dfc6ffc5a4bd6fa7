/*
 * Shows a pie beside a legend built from labels, and offers both to a caller through three C
 * functions: one creates the widget, one replaces its pieces, one reads them back. The series in
 * the chart is the only store of the pieces, so what is read back is what the pie holds.
 */
#include "TortenDiagramm.h"

#include "charges/Torte.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QPixmap>

#include <type_traits>

namespace {

// The pie's own smallest diameter.
constexpr int KleinsteTorte = 160;

QPixmap Farbfeld(const QColor& farbe, int seite)
{
    QPixmap feld(seite, seite);
    feld.fill(farbe);
    return feld;
}

} // namespace

// reihe_ starts without a parent because addSeries hands it to the chart. The grid is installed on
// legende_ by its constructor.
TortenDiagramm::TortenDiagramm(QWidget* parent)
    : QWidget(parent), ansicht_(new QChartView(this)), reihe_(new QPieSeries), legende_(new QWidget(this)),
      zeilen_(new QGridLayout(legende_))
{
    setObjectName(QStringLiteral("TortenDiagramm"));
    legende_->setObjectName(QStringLiteral("TortenLegende"));
    ansicht_->setRenderHint(QPainter::Antialiasing);
    ansicht_->chart()->addSeries(reihe_);
    ansicht_->chart()->legend()->hide();
    ansicht_->chart()->setBackgroundRoundness(0);
    ansicht_->setMinimumSize(KleinsteTorte, KleinsteTorte);
    auto* nebeneinander = new QHBoxLayout(this);
    nebeneinander->setContentsMargins(0, 0, 0, 0);
    nebeneinander->addWidget(ansicht_, 1);
    nebeneinander->addWidget(legende_, 0, Qt::AlignVCenter);
}

void TortenDiagramm::StueckeZeigen(const std::vector<TortenStueck>& stuecke)
{
    reihe_->clear();
    // Deleted at once, so that no old label shares its object name with a new one; deleting a
    // label also takes it out of the grid. The grid is no widget and therefore survives the
    // search.
    for (QWidget* alt : legende_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete alt;
    // Two thirds of the text height, in whole pixels: 15 gives 10.
    const int seite = fontMetrics().height() * 2 / 3;
    int zeile = 0;
    for (const TortenStueck& stueck : stuecke) {
        QPieSlice* scheibe = reihe_->append(stueck.Text, stueck.Wert);
        scheibe->setColor(stueck.Farbe);
        scheibe->setBorderColor(stueck.Farbe);
        auto* feld = new QLabel(legende_);
        feld->setPixmap(Farbfeld(stueck.Farbe, seite));
        auto* name = new QLabel(stueck.Text, legende_);
        name->setObjectName(QStringLiteral("TortenName%1").arg(zeile));
        zeilen_->addWidget(feld, zeile, 0);
        zeilen_->addWidget(name, zeile, 1);
        // At once, also where the chart is already shown: a picture taken now has them.
        feld->show();
        name->show();
        ++zeile;
    }
}

std::vector<TortenStueck> TortenDiagramm::Gezeigt() const
{
    std::vector<TortenStueck> stuecke;
    for (QPieSlice* scheibe : reihe_->slices())
        stuecke.push_back({scheibe->label(), int(scheibe->value()), scheibe->color()});
    // A slice holds its value as a floating-point number, so it is cut back to int here.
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
    // The cast is unchecked: diagramm must come from WinQuarnTorteBauen, here and in
    // WinQuarnTorteGezeigt.
    static_cast<TortenDiagramm*>(diagramm)->StueckeZeigen(stuecke);
}

Q_DECL_EXPORT void WinQuarnTorteGezeigt(const QWidget* diagramm, std::vector<TortenStueck>* stuecke)
{
    *stuecke = static_cast<const TortenDiagramm*>(diagramm)->Gezeigt();
}

} // extern "C"

// C names carry no parameter types, so a signature that drifts from charges/Torte.h would still be
// found by its name; these checks stop the build instead.
static_assert(std::is_same_v<decltype(&WinQuarnTorteBauen), torte::Bauen>);
static_assert(std::is_same_v<decltype(&WinQuarnTorteZeigen), torte::Zeigen>);
static_assert(std::is_same_v<decltype(&WinQuarnTorteGezeigt), torte::Gezeigt>);
