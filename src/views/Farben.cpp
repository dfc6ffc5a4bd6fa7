/*
 * Keeps a label's colour in the WindowText role of its palette, where LabelFarbe finds it again;
 * LabelZeigen ignores a null label.
 */
#include "views/Farben.h"

#include <QLabel>

void LabelZeigen(QLabel* label, const QString& text, const QColor& farbe)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    label->setText(text);
}

QColor LabelFarbe(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}
