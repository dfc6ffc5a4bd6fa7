#include "PdfDateiDialog.h"

#include <QFileDialog>

std::unique_ptr<QFileDialog> PdfDateiDialog(QWidget& eltern)
{
    auto dialog = std::make_unique<QFileDialog>(&eltern, QStringLiteral("Als PDF speichern"), QString(),
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    // A desktop's own dialog may ask about the name as typed and leave the extension to the
    // program, which would then replace "x.pdf" after asking about "x".
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QString PdfDateiErfragen(QWidget& eltern)
{
    const std::unique_ptr<QFileDialog> dialog = PdfDateiDialog(eltern);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
