/*
 * Sorts page changes by a flag. The event filter sets it while input to the page control or its
 * tab bar is handled, and Zeigen sets it around its own change. Geaendert runs on each
 * currentChanged and emits the two signals only under that flag.
 */
#include "SeitenWechsel.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {

bool IstEingabe(QEvent::Type typ)
{
    switch (typ) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

SeitenWechsel::SeitenWechsel(QTabWidget& seiten, QObject* parent)
    : QObject(parent), seiten_(seiten), aktuelleSeite_(seiten.currentIndex())
{
    seiten_.installEventFilter(this);
    // Clicks on the tabs arrive at the tab bar, not at the page control around it.
    seiten_.tabBar()->installEventFilter(this);
    connect(&seiten_, &QTabWidget::currentChanged, this, &SeitenWechsel::Geaendert);
}

bool SeitenWechsel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (IstEingabe(ereignis->type()) && !benutzerEingabe_) {
        benutzerEingabe_ = true;
        // The page changes while the event is handled; once control is back in the
        // event loop, any later change is the program's again.
        QTimer::singleShot(0, this, [this] { benutzerEingabe_ = false; });
    }
    return QObject::eventFilter(objekt, ereignis);
}

void SeitenWechsel::Geaendert(int neueSeite)
{
    const int alteSeite = aktuelleSeite_;
    // Recorded for the program's changes too, so that the next user change names the right page as
    // the one left.
    aktuelleSeite_ = neueSeite;
    if (!benutzerEingabe_ || alteSeite == neueSeite)
        return;
    emit wechselt(alteSeite);
    emit gewechselt(neueSeite);
}

void SeitenWechsel::Zeigen(int neueSeite)
{
    // The earlier value is put back instead of false, as Zeigen may run while an input event is
    // still being handled.
    const bool vorher = std::exchange(benutzerEingabe_, true);
    seiten_.setCurrentIndex(neueSeite);
    benutzerEingabe_ = vorher;
}
