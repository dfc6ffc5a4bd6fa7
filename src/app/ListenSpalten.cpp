#include "ListenSpalten.h"

#include "views/FormularEigenschaften.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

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

// The form's widths are pixels of the Windows dialog font, whose characters are 5 pixels
// wide on average; a larger font widens the columns with it.
constexpr double EntwurfsZeichenbreite = 5.0;
// Room the header needs beside its text: the section's margins and the sort arrow.
constexpr int KopfRand = 24;

int Breite(const QString& entwurf, const QAbstractItemView& liste, const QHeaderView& kopf, int spalte)
{
    const double faktor = std::max(1.0, liste.fontMetrics().averageCharWidth() / EntwurfsZeichenbreite);
    const QString titel = kopf.model() ? kopf.model()->headerData(spalte, Qt::Horizontal).toString() : QString();
    return std::max(int(entwurf.toInt() * faktor + 0.5), kopf.fontMetrics().horizontalAdvance(titel) + KopfRand);
}

} // namespace

void ListenSpaltenEinrichten(QWidget& fenster)
{
    for (QAbstractItemView* liste : fenster.findChildren<QAbstractItemView*>()) {
        const QString breiten = liste->property(FormularEigenschaft::SpaltenBreiten).toString();
        QHeaderView* kopf = Spaltenkopf(*liste);
        if (breiten.isEmpty() || !kopf)
            continue;
        int spalte = 0;
        for (const QString& breite : breiten.split(u' ', Qt::SkipEmptyParts)) {
            kopf->resizeSection(spalte, Breite(breite, *liste, *kopf, spalte));
            ++spalte;
        }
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
