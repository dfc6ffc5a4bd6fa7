#pragma once

#include <QString>

class QWidget;

// Gives the face at 8 points to every button, label, check box, radio button, page
// control, status line and combo box below fenster, except the combo box `ausgenommen`
// (the font list itself). Edit fields, lists and views keep the font they have, also
// when their parents' fonts change later. Styles such as bold stay as they are.
void SchriftAnwenden(QWidget& fenster, const QString& face, const QWidget* ausgenommen);
