#pragma once

#include "views/DialogOeffnen.h"

#include <QString>

#include <memory>

class QFileDialog;
class QObject;
class QWidget;

// The save dialog of "Als PDF speichern": a name typed without an extension gets ".pdf"
// before the dialog checks for an existing file, so replacing one is always asked first.
std::unique_ptr<QFileDialog> PdfDateiDialog(QWidget& eltern);

// Opens the dialog; kontext gets the chosen file, or an empty name when the user cancels.
void PdfDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort);

// The same for "Als CSV speichern", with ".csv", and for "Als Tabelle speichern", with ".xlsx".
std::unique_ptr<QFileDialog> CsvDateiDialog(QWidget& eltern);
void CsvDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort);
std::unique_ptr<QFileDialog> XlsxDateiDialog(QWidget& eltern);
void XlsxDateiErfragen(QWidget& eltern, const QObject* kontext, DateiAntwort antwort);
