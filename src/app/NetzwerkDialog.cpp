/*
 * Asks for the network address that is to stand for one port and lets the user accept only text
 * that parses as such an address. Each change of the text runs Wert(), whose empty result keeps OK
 * disabled. The button and the value the caller reads afterwards therefore rest on the same check.
 */
#include "NetzwerkDialog.h"

#include "link/NetzAdresse.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NetzwerkDialog::NetzwerkDialog(const QString& anschluss, QWidget* parent)
    : QDialog(parent), eingabe_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("NetzwerkDialog"));
    setWindowTitle(QStringLiteral("Schnittstelle im Netzwerk"));
    eingabe_->setObjectName(QStringLiteral("NetzwerkAdresse"));
    eingabe_->setPlaceholderText(QStringLiteral("rfc2217://pi.local:3001"));
    // Wide enough for a long host name with a five-digit port, measured in the field's own font.
    eingabe_->setMinimumWidth(eingabe_->fontMetrics().horizontalAdvance(QStringLiteral("rfc2217://telefonanlage.fritz.box:65535")));


    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The field starts empty and textChanged reports only changes, so OK has to be disabled here
    // once by hand.
    knoepfe->button(QDialogButtonBox::Ok)->setEnabled(false);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(eingabe_, &QLineEdit::textChanged, this, [this, knoepfe] {
        knoepfe->button(QDialogButtonBox::Ok)->setEnabled(!Wert().isEmpty());
    });

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Adresse für %1:").arg(anschluss), eingabe_);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    // A label per line rather than wrapped text, whose height a dialog at its smallest
    // size would not leave room for.
    for (const QString& zeile : {QStringLiteral("rfc2217://Rechner:Port – ser2net mit \"telnet(rfc2217)\", "
                                                "stellt auch die Schnittstelle ein"),
                                 QStringLiteral("tcp://Rechner:Port – eine rohe TCP-Verbindung"),
                                 QStringLiteral("Alles geht unverschlüsselt über das Netz: nur in einem "
                                                "vertrauenswürdigen Netz"),
                                 QStringLiteral("oder durch einen SSH-Tunnel benutzen.")})
        spalte->addWidget(new QLabel(zeile, this));
    // Added last so that the buttons stand below the hints, although they were created before
    // them.
    spalte->addWidget(knoepfe);
}

QString NetzwerkDialog::Wert() const
{
    // The parser gets the text as typed; blanks around it are removed only from the returned
    // value.
    return NetzAdresseLesen(eingabe_->text()) ? eingabe_->text().trimmed() : QString();
}
