#include "ListenSpalten.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <initializer_list>

namespace {

QHeaderView* Spaltenkopf(QWidget& fenster, const char* liste)
{
    if (auto* baum = fenster.findChild<QTreeView*>(QLatin1String(liste)))
        return baum->header();
    if (auto* tabelle = fenster.findChild<QTableView*>(QLatin1String(liste)))
        return tabelle->horizontalHeader();
    return nullptr;
}

void Breiten(QWidget& fenster, const char* liste, std::initializer_list<int> breiten)
{
    QHeaderView* kopf = Spaltenkopf(fenster, liste);
    if (!kopf)
        return;
    int spalte = 0;
    for (const int breite : breiten)
        kopf->resizeSection(spalte++, breite);
}

} // namespace

void ListenSpaltenEinrichten(QWidget& fenster)
{
    Breiten(fenster, "KurzwahlListe", {30, 200, 125, 165});
    Breiten(fenster, "VerbindungsListView", {116, 36, 104, 118, 56, 48, 44});
}

void BerichtszeilenEinrichten(QTableView& liste)
{
    constexpr int Rand = 4;
    liste.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste.verticalHeader()->setDefaultSectionSize(liste.fontMetrics().height() + Rand);
    liste.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
