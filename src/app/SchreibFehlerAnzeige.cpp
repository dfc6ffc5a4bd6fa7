/*
 * Builds a window-modal warning box on the heap.
 */
#include "SchreibFehlerAnzeige.h"

#include <QMessageBox>

void SchreibFehlerZeigen(QWidget& fenster, const QString& meldung)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("WinQuarn"), meldung, QMessageBox::Ok, &fenster);
    box->setObjectName(QStringLiteral("SchreibFehler"));
    // open() returns at once, so the box must delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
