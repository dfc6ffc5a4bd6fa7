#pragma once

#include <QColor>
#include <QString>

class QLabel;

// Values as read from the device or a file are black; what the user changed since the
// last display is red, so that pending edits stand out on the overview pages.
inline const QColor FarbeAbbild{0, 0, 0};
inline const QColor FarbeGeaendert{255, 0, 0};

// Sets the label's text and the colour it is drawn in.
void LabelZeigen(QLabel* label, const QString& text, const QColor& farbe);
QColor LabelFarbe(const QLabel* label);
