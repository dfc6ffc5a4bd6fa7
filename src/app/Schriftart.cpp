#include "Schriftart.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QWidget>

namespace {

const QString WindowsSchrift = QStringLiteral("MS Sans Serif");

bool ErhaeltSchrift(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
           || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStatusBar*>(w)
           || qobject_cast<const QComboBox*>(w);
}

bool BehaeltSchrift(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractScrollArea*>(w);
}

// Qt hands a parent's font down to children that have not set it themselves; pinning
// face and size keeps the page control's new face away from edit fields and lists.
void Festhalten(QWidget* w)
{
    QFont schrift = w->font();
    schrift.setFamilies(schrift.families());
    schrift.setFamily(schrift.family());
    schrift.setPointSizeF(schrift.pointSizeF());
    w->setFont(schrift);
}

} // namespace

void SchriftAnwenden(QWidget& fenster, const QString& face, const QWidget* ausgenommen)
{
    const auto alle = fenster.findChildren<QWidget*>();
    for (QWidget* w : alle)
        if (w == ausgenommen || (BehaeltSchrift(w) && !ErhaeltSchrift(w->parentWidget())))
            Festhalten(w);
    for (QWidget* w : alle) {
        if (w == ausgenommen || !ErhaeltSchrift(w))
            continue;
        QFont schrift = w->font();
        schrift.setFamilies({face});
        schrift.setFamily(face);
        schrift.setPointSizeF(QApplication::font().pointSizeF());
        w->setFont(schrift);
    }
}

void SchriftListeEinrichten(QComboBox& auswahl)
{
    const int windows = auswahl.findText(WindowsSchrift, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (windows >= 0)
        auswahl.setItemText(windows, QFontInfo(QApplication::font()).family());
}

int SchriftEintrag(const QComboBox& auswahl, const QString& gespeichert)
{
    if (gespeichert == WindowsSchrift)
        return 0;
    return auswahl.findText(gespeichert, Qt::MatchExactly | Qt::MatchCaseSensitive);
}
