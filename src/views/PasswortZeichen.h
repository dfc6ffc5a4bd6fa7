#pragma once

class QLineEdit;

// Password fields show one "*" per typed character, whatever character the desktop's
// style would draw. The field owns the style that does this.
void SternchenZeigen(QLineEdit& feld);
