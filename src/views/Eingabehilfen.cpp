/*
 * Commits a field when the focus leaves it and limits what can be typed. BeimVerlassen hangs an
 * event filter on the control, while the validators judge the whole text at each edit, so pasted
 * text is checked like typed text.
 */
#include "views/Eingabehilfen.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

#include <algorithm>

namespace {

class VerlassenFilter : public QObject
{
public:
    VerlassenFilter(QObject* eltern, std::function<void()> aktion)
        : QObject(eltern), aktion_(std::move(aktion))
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // The cast relies on the type test before it. The action runs before the control itself
        // handles the event, which is then passed on.
        if (ereignis->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(ereignis)->reason() != Qt::PopupFocusReason)
            aktion_();
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<void()> aktion_;
};

constexpr int EinheitenHoechstwert = 65535;

// Any number of the given characters, nothing else. A regular expression would do the
// same, but its compiler costs the resting program half a megabyte.
class ZeichenValidator : public QValidator
{
public:
    ZeichenValidator(QString erlaubt, QObject* eltern) : QValidator(eltern), erlaubt_(std::move(erlaubt)) {}

    State validate(QString& eingabe, int&) const override
    {
        // Empty text passes as Acceptable, so a line edit can be cleared and still report Return.
        return std::all_of(eingabe.cbegin(), eingabe.cend(), [this](QChar c) { return erlaubt_.contains(c); })
                   ? Acceptable
                   : Invalid;
    }

private:
    QString erlaubt_;
};

} // namespace

void BeimVerlassen(QWidget* w, QObject* kontext, std::function<void()> aktion)
{
    // A null control is skipped. The filter is a child of kontext, and Qt drops a deleted filter
    // from the control it watched.
    if (w)
        w->installEventFilter(new VerlassenFilter(kontext, std::move(aktion)));
}

QValidator* ZiffernValidator(QObject* eltern)
{
    return new ZeichenValidator(QStringLiteral("0123456789"), eltern);
}

QValidator* PINValidator(QObject* eltern)
{
    return new ZeichenValidator(QStringLiteral("0123456789?"), eltern);
}

QValidator::State EinheitenValidator::validate(QString& eingabe, int&) const
{
    // Intermediate lets the user clear the field before typing a new number.
    if (eingabe.isEmpty())
        return Intermediate;
    bool zahl = false;
    const int wert = eingabe.toInt(&zahl);
    // toInt alone would also take a sign or surrounding blanks, such as "+5". It clears zahl on
    // int overflow; 65535 passes, 65536 does not.
    const bool nurZiffern = std::all_of(eingabe.cbegin(), eingabe.cend(),
                                        [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    return nurZiffern && zahl && wert <= EinheitenHoechstwert ? Acceptable : Invalid;
}
