#include "Meldungshalt.h"

Meldungshalt::Meldungshalt(QObject* parent) : QObject(parent)
{
    uhr_.setSingleShot(true);
    uhr_.setInterval(kMindestens);
    connect(&uhr_, &QTimer::timeout, this, [this] {
        haelt_ = false;
        emit vorbei();
    });
}

void Meldungshalt::Halten(bool gesehen)
{
    haelt_ = true;
    uhr_.stop();
    if (gesehen)
        uhr_.start();
}

void Meldungshalt::Gesehen()
{
    // Counted from the first look: showing the window again gives it no more time.
    if (haelt_ && !uhr_.isActive())
        uhr_.start();
}
