/*
 * Records painting instead of producing pixels. QPainter reports changes of pen, brush and clip
 * through updateState, and each later text or rectangle is stored with the part of that state that
 * matters to it. The metrics tell the painter the page size and resolution, on which font sizes in
 * device pixels depend.
 */
#include "AufzeichnungsGeraet.h"

#include <QPainterPath>
#include <QTextItem>

#include <climits>

// Only the parts flagged as dirty are valid in the state passed in, so the others keep their last
// recorded value.
void AufzeichnungsEngine::updateState(const QPaintEngineState& zustand)
{
    if (zustand.state() & DirtyPen)
        stift_ = zustand.pen();
    if (zustand.state() & DirtyBrush)
        pinsel_ = zustand.brush();
    if (zustand.state() & DirtyClipRegion) {
        grenze_ = zustand.clipRegion().boundingRect();
        beschnitten_ = zustand.clipOperation() != Qt::NoClip;
    }
    if (zustand.state() & DirtyClipPath) {
        // A clip path is reduced to its bounding rectangle, which is exact only for rectangular
        // clips.
        grenze_ = zustand.clipPath().boundingRect();
        beschnitten_ = zustand.clipOperation() != Qt::NoClip;
    }
    // Clipping can be switched without a new region, so grenze_ is kept for when it is switched on
    // again.
    if (zustand.state() & DirtyClipEnabled)
        beschnitten_ = zustand.isClipEnabled();
}

void AufzeichnungsEngine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    texte.push_back({item.text(), p, item.font(), stift_.color(), beschnitten_ ? grenze_ : QRectF()});
}

void AufzeichnungsEngine::drawRects(const QRect* rects, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        // Integer rectangles go through the floating-point overload, so both kinds are recorded by
        // the same code.
        const QRectF r(rects[i]);
        drawRects(&r, 1);
    }
}

void AufzeichnungsEngine::drawRects(const QRectF* rects, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        const QColor fuellung = pinsel_.style() == Qt::NoBrush ? QColor() : pinsel_.color();
        rechtecke.push_back({rects[i], fuellung, stift_.style() != Qt::NoPen});
    }
}

int AufzeichnungsGeraet::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return breite_;
    case PdmHeight:
        return hoehe_;
    case PdmWidthMM:
        // An inch is 25.4 mm; the factor 10 keeps the sum in integers. 3300 pixels at 300 dpi give
        // 838200 / 3000 = 279 mm, rounded down.
        return breite_ * 254 / (kDpi * 10);
    case PdmHeightMM:
        return hoehe_ * 254 / (kDpi * 10);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(m);
}
