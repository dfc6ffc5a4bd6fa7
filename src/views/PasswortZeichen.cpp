/*
 * Gives one line edit its own proxy style, which answers the password-character hint with an
 * asterisk and passes the other hints on.
 */
#include "views/PasswortZeichen.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

// The desktop's style in everything but the password character.
class SternchenStil final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* rueckgabe) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, rueckgabe);
    }
};

} // namespace

void SternchenZeigen(QLineEdit& feld)
{
    auto* stil = new SternchenStil;
    // setStyle does not take ownership; the parent link is what deletes the style together with
    // the field.
    stil->setParent(&feld);
    feld.setStyle(stil);
}
