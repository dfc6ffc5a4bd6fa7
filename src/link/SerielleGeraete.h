#pragma once

#include <QList>
#include <QString>

#include <functional>

// A serial device present on this computer, as the list of "Zuordnen..." shows it.
struct SeriellesGeraet
{
    // The name to store: the stable name under /dev/serial/by-id where the device has one,
    // because /dev/ttyUSB0 goes to whichever adapter was plugged in first.
    QString pfad;
    QString systemPfad; // /dev/ttyUSB0, /dev/ttyS0
    QString hersteller;
    QString produkt;
    QString seriennummer;
    bool usb = false;

    // Maker, product and serial number, as far as they are known.
    QString Beschreibung() const;
};

// Finds the devices; the tests put a fixed list in its place.
using GeraeteQuelle = std::function<QList<SeriellesGeraet>()>;

// Qt's serial port information with the stable names of /dev/serial/by-id.
QList<SeriellesGeraet> SerielleGeraeteSuchen();

// Gives every device whose system path a link in byIdVerzeichnis leads to the link's path.
QList<SeriellesGeraet> StabileNamenEinsetzen(QList<SeriellesGeraet> geraete, const QString& byIdVerzeichnis);

// The device a stored path stands for (the stable name, or the system path it leads to);
// nullptr when none of the devices is it.
const SeriellesGeraet* GeraetZuPfad(const QList<SeriellesGeraet>& geraete, const QString& pfad);
