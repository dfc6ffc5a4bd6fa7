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
    for (int eintrag = 0; eintrag < auswahl.count(); ++eintrag) {
        const QString name = auswahl.itemText(eintrag);
        if (name == WindowsSchrift) {
            const QString desktop = QFontInfo(QApplication::font()).family();
            auswahl.setItemText(eintrag, desktop);
            auswahl.setItemData(eintrag, desktop);
            continue;
        }
        // A face the system lacks is drawn in the one fontconfig puts in its place; the
        // list names that one beside it and keeps the face as the value to store.
        auswahl.setItemData(eintrag, name);
        if (const QString ersatz = QFontInfo(QFont(name)).family(); ersatz != name)
            auswahl.setItemText(eintrag, QStringLiteral("%1 (%2)").arg(name, ersatz));
    }
}

int SchriftEintrag(const QComboBox& auswahl, const QString& gespeichert)
{
    if (gespeichert == WindowsSchrift)
        return 0;
    return auswahl.findData(gespeichert, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString SchriftName(const QComboBox& auswahl, int eintrag)
{
    return auswahl.itemData(eintrag).toString();
}
