#pragma once

class QLineEdit;

// A field with an edit mask refuses an incomplete input when the user leaves it: a message,
// and the caret goes back into the field. Escape gives the field back the text it had when
// the user entered it, so that a half-typed time can be dropped.
void MaskenfeldPruefen(QLineEdit& feld);
