#pragma once

#include <QValidator>

#include <functional>

class QWidget;

// Runs aktion whenever w hands the focus to another control. A combo box opening its
// own list does not count as leaving it. The watch ends with kontext, so that a control
// losing its focus while the window is torn down calls nothing that is gone.
void BeimVerlassen(QWidget* w, QObject* kontext, std::function<void()> aktion);

// Phone numbers, forwarding targets and PINs are packed as decimal digits; other
// characters have no place in them.
QValidator* ZiffernValidator(QObject* eltern);
// A PIN read from the device may hold empty positions, shown and kept as "?".
QValidator* PINValidator(QObject* eltern);

// Charge units are a 16-bit counter in the device: 0 to 65535, digits only.
class EinheitenValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& position) const override;
};
