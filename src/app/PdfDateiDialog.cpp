/*
 * Builds the save dialogs for PDF, CSV and XLSX files through one helper, so they differ only in
 * title, filter and extension. The asking functions build a fresh dialog for each call and pass it
 * on with the context and the callback.
 */
#include "PdfDateiDialog.h"

#include <QFileDialog>

namespace {

// The result has two owners, the returned pointer and the Qt parent eltern, so the pointer must
// not outlive eltern while it still holds the dialog.
std::unique_ptr<QFileDialog> SpeicherDialog(QWidget& eltern, const QString& titel, const QString& filter,
                                            const QString& endung)
{
    auto dialog = std::make_unique<QFileDialog>(&eltern, titel, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // "bericht" becomes "bericht.pdf", while "bericht.txt" keeps its own extension.
    dialog->setDefaultSuffix(endung);
    // A desktop's own dialog may ask about the name as typed and leave the extension to the
    // program, which would then replace "x.pdf" after asking about "x".
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

} // namespace

std::unique_ptr<QFileDialog> PdfDateiDialog(QWidget& eltern)
{
    return SpeicherDialog(eltern, QStringLiteral("Als PDF speichern"), QStringLiteral("PDF-Dateien (*.pdf)"),
                          QStringLiteral("pdf"));
}

void PdfDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort)
{
    // The dialog and the callback are both given away here; this function keeps neither.
    DateiDialogOeffnen(PdfDateiDialog(eltern), kontext, std::move(antwort));
}

std::unique_ptr<QFileDialog> CsvDateiDialog(QWidget& eltern)
{
    return SpeicherDialog(eltern, QStringLiteral("Als CSV speichern"), QStringLiteral("CSV-Dateien (*.csv)"),
                          QStringLiteral("csv"));
}

void CsvDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort)
{
    DateiDialogOeffnen(CsvDateiDialog(eltern), kontext, std::move(antwort));
}

std::unique_ptr<QFileDialog> XlsxDateiDialog(QWidget& eltern)
{
    return SpeicherDialog(eltern, QStringLiteral("Als Tabelle speichern"), QStringLiteral("Excel-Arbeitsmappen (*.xlsx)"),
                          QStringLiteral("xlsx"));
}

void XlsxDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort)
{
    DateiDialogOeffnen(XlsxDateiDialog(eltern), kontext, std::move(antwort));
}
