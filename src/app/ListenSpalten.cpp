/*
 * Applies column widths declared as a form property and gives table views rows of one line.
 */
#include "ListenSpalten.h"

#include "views/FormularEigenschaften.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace {

// QAbstractItemView itself has no header, so the concrete view is asked; other kinds of view give
// null and are skipped.
QHeaderView* Spaltenkopf(QAbstractItemView& liste)
{
    if (auto* baum = qobject_cast<QTreeView*>(&liste))
        return baum->header();
    if (auto* tabelle = qobject_cast<QTableView*>(&liste))
        return tabelle->horizontalHeader();
    return nullptr;
}

} // namespace

void ListenSpaltenEinrichten(QWidget& fenster)
{
    for (QAbstractItemView* liste : fenster.findChildren<QAbstractItemView*>()) {
        const QString breiten = liste->property(FormularEigenschaft::SpaltenBreiten).toString();
        QHeaderView* kopf = Spaltenkopf(*liste);
        if (breiten.isEmpty() || !kopf)
            continue;
        // Widths apply from the left: "30 200" sizes columns 0 and 1 and leaves the rest.
        int spalte = 0;
        for (const QString& breite : breiten.split(u' ', Qt::SkipEmptyParts))
            kopf->resizeSection(spalte++, breite.toInt());
    }
}

void BerichtszeilenEinrichten(QTableView& liste)
{
    constexpr int Rand = 4;
    liste.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a font height of 16, rows become 20 pixels high.
    liste.verticalHeader()->setDefaultSectionSize(liste.fontMetrics().height() + Rand);
    liste.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
