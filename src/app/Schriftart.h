#pragma once

#include <QString>

class QWidget;

class QComboBox;

// Gives the face at the desktop's size to every button, label, check box, radio button,
// page control, status line and combo box below fenster, except the combo box
// `ausgenommen` (the font list itself). Edit fields, lists and views keep the font they
// have, also when their parents' fonts change later. Styles such as bold stay as they are.
void SchriftAnwenden(QWidget& fenster, const QString& face, const QWidget* ausgenommen);

// The font list names the desktop's own font first, where the form has the Windows font
// "MS Sans Serif" that no Linux desktop has; a settings file that names that font chooses it.
// An entry whose face the system lacks names the face drawn instead, in brackets.
void SchriftListeEinrichten(QComboBox& auswahl);
int SchriftEintrag(const QComboBox& auswahl, const QString& gespeichert);
// The face that entry eintrag stores and applies.
QString SchriftName(const QComboBox& auswahl, int eintrag);
