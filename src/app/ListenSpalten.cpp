#include "ListenSpalten.h"

#include <QHeaderView>
#include <QTreeView>

#include <initializer_list>

namespace {

void Breiten(QWidget& fenster, const char* liste, std::initializer_list<int> breiten)
{
    auto* ansicht = fenster.findChild<QTreeView*>(QLatin1String(liste));
    if (!ansicht)
        return;
    int spalte = 0;
    for (const int breite : breiten)
        ansicht->header()->resizeSection(spalte++, breite);
}

} // namespace

void ListenSpaltenEinrichten(QWidget& fenster)
{
    Breiten(fenster, "KurzwahlListe", {30, 200, 125, 165});
    Breiten(fenster, "VerbindungsListView", {116, 36, 104, 118, 56, 48, 44});
}
