#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QFileDialog;
class QObject;
class QWidget;

// Dialogs open with open() and answer once they close, so that a click never runs the event
// loop a second time inside itself: what falls due meanwhile (a tick, a received block, the
// next step of a job) runs beside the dialog, never inside whoever opened it.
//
// The answer goes to kontext: once kontext is gone nobody is answered. The dialog's parent
// holds it while it is open; it is freed after it has answered.
void DialogOeffnen(std::unique_ptr<QDialog> dialog, const QObject* kontext,
                   std::function<void(bool angenommen)> antwort);

// The file chosen, or an empty name when the user cancelled.
using DateiAntwort = std::function<void(const QString& datei)>;
void DateiDialogOeffnen(std::unique_ptr<QFileDialog> dialog, const QObject* kontext, DateiAntwort antwort);

// A message with only "OK" to click, which nobody waits for.
void FehlerHinweisOeffnen(QWidget* eltern, const QString& text, const QString& detail = {});
