#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

// A page that keeps what is drawn on it: every text with its baseline position, font,
// colour and clip, and every rectangle with its fill and outline.
class AufzeichnungsEngine final : public QPaintEngine
{
public:
    struct Text
    {
        QString text;
        QPointF grundlinie;
        QFont schrift;
        QColor farbe;
        QRectF grenze; // the clip the text was drawn in; null without one
    };
    struct Rechteck
    {
        QRectF flaeche;
        QColor fuellung;   // invalid when not filled
        bool umrandet;
    };

    AufzeichnungsEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& zustand) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawRects(const QRect* rects, int anzahl) override;
    void drawRects(const QRectF* rects, int anzahl) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::vector<Text> texte;
    std::vector<Rechteck> rechtecke;

private:
    QPen stift_;
    QBrush pinsel_;
    QRectF grenze_;
    bool beschnitten_ = false;
};

class AufzeichnungsGeraet final : public QPaintDevice
{
public:
    static constexpr int kDpi = 300;

    AufzeichnungsGeraet(int breite, int hoehe) : breite_(breite), hoehe_(hoehe) {}

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    const AufzeichnungsEngine& aufzeichnung() const { return *engine_; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    int breite_;
    int hoehe_;
    std::unique_ptr<AufzeichnungsEngine> engine_ = std::make_unique<AufzeichnungsEngine>();
};
