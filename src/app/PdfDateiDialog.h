#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

// The save dialog of "Als PDF speichern": a name typed without an extension gets ".pdf"
// before the dialog checks for an existing file, so replacing one is always asked first.
std::unique_ptr<QFileDialog> PdfDateiDialog(QWidget& eltern);

// Shows the dialog modally; the chosen file, or empty when the user cancels.
QString PdfDateiErfragen(QWidget& eltern);

// The same for "Als CSV speichern", with ".csv", and for "Als Tabelle speichern", with ".xlsx".
std::unique_ptr<QFileDialog> CsvDateiDialog(QWidget& eltern);
QString CsvDateiErfragen(QWidget& eltern);
std::unique_ptr<QFileDialog> XlsxDateiDialog(QWidget& eltern);
QString XlsxDateiErfragen(QWidget& eltern);
