/*
 * Delays an action until a widget's first show event, through a child object that filters the
 * widget's events and deletes itself afterwards; a widget that is already visible gets the action
 * at once.
 */
#include "BeimErstenZeigen.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

class ErstesZeigen : public QObject
{
public:
    ErstesZeigen(QWidget& widget, std::function<void()> aktion) : QObject(&widget), aktion_(std::move(aktion))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show && aktion_) {
            objekt->removeEventFilter(this);
            std::exchange(aktion_, {})();
            // Deferred, because this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> aktion_;
};

} // namespace

void BeimErstenZeigen(QWidget& widget, std::function<void()> aktion)
{
    if (widget.isVisible())
        aktion();
    else
        new ErstesZeigen(widget, std::move(aktion)); // owned by the widget
}
