#include "views/DialogOeffnen.h"

#include <QFileDialog>
#include <QMessageBox>

void DialogOeffnen(std::unique_ptr<QDialog> dialog, const QObject* kontext, std::function<void(bool angenommen)> antwort)
{
    // From here on the parent owns it, until it has closed.
    QDialog* offen = dialog.release();
    QObject::connect(offen, &QDialog::finished, offen, &QObject::deleteLater);
    if (antwort)
        QObject::connect(offen, &QDialog::finished, kontext ? kontext : offen,
                         [antwort = std::move(antwort)](int ergebnis) { antwort(ergebnis == QDialog::Accepted); });
    offen->open();
}

void DateiDialogOeffnen(std::unique_ptr<QFileDialog> dialog, const QObject* kontext, DateiAntwort antwort)
{
    // Still there while it answers: it is freed only with the next turn of the loop.
    const QFileDialog* datei = dialog.get();
    DialogOeffnen(std::move(dialog), kontext, [datei, antwort = std::move(antwort)](bool angenommen) {
        const QStringList gewaehlt = datei->selectedFiles();
        antwort(angenommen && !gewaehlt.isEmpty() ? gewaehlt.constFirst() : QString());
    });
}

void FehlerHinweisOeffnen(QWidget* eltern, const QString& text, const QString& detail)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("WinQuarn"), text,
                                             QMessageBox::Ok, eltern);
    if (!detail.isEmpty())
        box->setDetailedText(detail);
    DialogOeffnen(std::move(box), nullptr, {});
}
