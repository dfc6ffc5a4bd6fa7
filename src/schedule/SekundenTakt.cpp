/*
 * Drives the registered steps from one repeating timer. Anmelden stores a step at the index of its
 * enum value, and OnSekunde walks the array from the front, which fixes the order.
 */
#include "SekundenTakt.h"

namespace {

constexpr int TaktMs = 1000;

} // namespace

SekundenTakt::SekundenTakt(QObject* parent) : QObject(parent)
{
    timer_.setObjectName(QStringLiteral("SekundenTimer"));
    timer_.setInterval(TaktMs);
    connect(&timer_, &QTimer::timeout, this, &SekundenTakt::OnSekunde);
}

void SekundenTakt::Anmelden(Taktschritt schritt, std::function<void()> aktion)
{
    // A second registration for the same step replaces the first. Anzahl is the array size, not a
    // valid step.
    schritte_[std::size_t(schritt)] = std::move(aktion);
}

void SekundenTakt::OnSekunde()
{
    for (const auto& schritt : schritte_)
        if (schritt)
            schritt();
}
