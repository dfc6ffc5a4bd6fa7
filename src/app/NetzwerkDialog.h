#pragma once

#include <QDialog>

class QLineEdit;

// "Netzwerk...": a port that a server on the network carries (ser2net), entered as
// tcp://HOST:PORT or rfc2217://HOST:PORT. OK is there only for a well-formed value.
class NetzwerkDialog : public QDialog
{
    Q_OBJECT

public:
    NetzwerkDialog(const QString& anschluss, QWidget* parent);

    // The value as it is stored; empty while it is not well-formed.
    QString Wert() const;

private:
    QLineEdit* eingabe_; // child of the dialog
};
