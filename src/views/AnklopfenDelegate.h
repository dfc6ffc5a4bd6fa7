#pragma once

#include <QStyledItemDelegate>

// Draws an entry of the call-waiting list as the classic program did: a small sunken box
// with its tick at the left edge, then the entry's text without its state flag.
class AnklopfenDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of a row at the classic font; a taller font makes the rows taller.
    static constexpr int EintragHoehe = 16;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
