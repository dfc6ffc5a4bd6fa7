#pragma once

#include "link/SerielleGeraete.h"

#include <QDialog>

class QListWidget;

// "Zuordnen...": the serial devices found, one of which the user puts behind a port, or
// with "Netzwerk..." a port on the network.
class ZuordnenDialog : public QDialog
{
    Q_OBJECT

public:
    // aktuell: the device path the port leads to now; its entry is marked and chosen.
    ZuordnenDialog(const QString& anschluss, const QList<SeriellesGeraet>& geraete, const QString& aktuell,
                   QWidget* parent);

    // The stored name of the chosen device, or the network value; empty while none is chosen.
    QString GewaehlterPfad() const;

private:
    void NetzwerkWaehlen(const QString& anschluss);

    QString netzwerk_;
    QList<SeriellesGeraet> geraete_;
    QListWidget* liste_; // child of the dialog
};
