#pragma once

#include "link/SerielleGeraete.h"

#include <QDialog>

class QListWidget;

// "Zuordnen...": the serial devices found, one of which the user puts behind a port.
class ZuordnenDialog : public QDialog
{
    Q_OBJECT

public:
    // aktuell: the device path the port leads to now; its entry is marked and chosen.
    ZuordnenDialog(const QString& anschluss, const QList<SeriellesGeraet>& geraete, const QString& aktuell,
                   QWidget* parent);

    // The stored name of the chosen device; empty while none is chosen.
    QString GewaehlterPfad() const;

private:
    QList<SeriellesGeraet> geraete_;
    QListWidget* liste_; // child of the dialog
};
