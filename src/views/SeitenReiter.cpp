/*
 * Keeps tab labels level on tab bars standing left or right of their pages. Two steps of the base
 * style are adjusted and have to match: the tab's size is turned from upright to lying, and its
 * label is drawn as if the tab stood on top.
 */
#include "SeitenReiter.h"

#include <QStyleOptionTab>
#include <QTabBar>

namespace {

bool Seitlich(QTabBar::Shape form)
{
    return form == QTabBar::RoundedWest || form == QTabBar::RoundedEast || form == QTabBar::TriangularWest
           || form == QTabBar::TriangularEast;
}

} // namespace

QSize SeitenReiter::sizeFromContents(ContentsType art, const QStyleOption* option, const QSize& inhalt,
                                     const QWidget* widget) const
{
    QSize groesse = QProxyStyle::sizeFromContents(art, option, inhalt, widget);
    if (const auto* reiter = qstyleoption_cast<const QStyleOptionTab*>(option);
        art == CT_TabBarTab && reiter && Seitlich(reiter->shape))
        groesse.transpose();
    return groesse;
}

void SeitenReiter::drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                               const QWidget* widget) const
{
    if (const auto* reiter = qstyleoption_cast<const QStyleOptionTab*>(option);
        element == CE_TabBarTabLabel && reiter && Seitlich(reiter->shape)) {
        // The option passed in is const, so the shape is changed on a copy; its rectangle and text
        // stay those of the side tab.
        QStyleOptionTab waagerecht(*reiter);
        waagerecht.shape = QTabBar::RoundedNorth;
        return QProxyStyle::drawControl(element, &waagerecht, maler, widget);
    }
    QProxyStyle::drawControl(element, option, maler, widget);
}
