#pragma once

#include <QProxyStyle>

// The page names of a page control whose tabs stand beside its pages, written across as
// in the page lists of desktop settings programs instead of turned on their side.
class SeitenReiter : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType art, const QStyleOption* option, const QSize& inhalt,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override;
};
