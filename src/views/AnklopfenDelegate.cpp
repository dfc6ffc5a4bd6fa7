#include "views/AnklopfenDelegate.h"

#include "model/AnklopfenEintraege.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int KastenBreite = 15;
const QColor Dunkelgrau(128, 128, 128);
const QColor Hellgrau(192, 192, 192);

} // namespace

void AnklopfenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString eintrag = index.data(Qt::DisplayRole).toString().left(AnklopfenEintragLaenge);
    const bool ausgewaehlt = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect r = option.rect;
    painter->fillRect(QRect(r.left() + KastenBreite, r.top(), r.width() - KastenBreite, r.height()),
                      ausgewaehlt ? palette.highlight() : palette.base());
    painter->fillRect(QRect(r.left(), r.top(), KastenBreite, r.height()), Qt::white);

    // Segments end one pixel short of the classic line end points, which were not drawn.
    // In a row made taller by a larger font the box stands at the middle of its text.
    painter->translate(r.left(), r.top() + (r.height() - EintragHoehe) / 2);
    painter->setPen(Dunkelgrau);
    painter->drawLine(1, 13, 1, 3);
    painter->drawLine(1, 2, 12, 2);
    painter->setPen(Qt::black);
    painter->drawLine(2, 12, 2, 4);
    painter->drawLine(2, 3, 11, 3);
    painter->setPen(Hellgrau);
    painter->drawLine(2, 13, 11, 13);
    painter->drawLine(12, 13, 12, 3);
    if (eintrag.startsWith(u'1')) {
        painter->setPen(Qt::black);
        for (int i = 0; i < 3; ++i) {
            painter->drawLine(4, 7 + i, 6, 9 + i);
            painter->drawLine(6, 9 + i, 10, 5 + i);
        }
    }

    painter->setPen(ausgewaehlt ? palette.color(QPalette::HighlightedText)
                                : palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->translate(0, -(r.height() - EintragHoehe) / 2);
    painter->drawText(QRect(16, 2, r.width() - 16, r.height() - 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, eintrag.mid(1));
    painter->restore();
}

QSize AnklopfenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The classic row height, or the font's where it is taller: a fixed height cut the text.
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            std::max(EintragHoehe, option.fontMetrics.height() + 2)};
}
