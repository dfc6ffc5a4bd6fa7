#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the busy switch needs to know about the connected system.
struct FreigabeUmstaende
{
    int firmwareNummer = 0;    // major * 100 + minor
    int anzahlAnschluesse = 8; // a/b ports: 3 or 8
    // The image holds a whole configuration; only then may it be written back or saved.
    bool vollstaendig = true;
    // The system's firmware is known and too old to be served: only reading again, help
    // and quitting are offered.
    bool zuAlteFirmware = false;
};

// Whether a forwarding target names one of the system's own extensions (21 .. 20 + ports).
// The text is read digit by digit without checking the characters, as the device's own
// editor does, so stray characters shift the value instead of being refused.
bool RufumleitungZielIstEigenerAnschluss(const QString& ziel, int anzahlAnschluesse);

// Names of the operating controls that follow the busy state, in switching order. Controls
// whose feature the firmware lacks are left out, and so is the forwarding cadence choice
// unless the forwarding target is an own extension.
QStringList FreigabeSteuerelemente(const FreigabeUmstaende& umstaende,
                                   const QString& rufumleitungsZiel);

// Names of the controls that stay usable when the firmware is too old to be served.
QStringList FirmwareZuAltSteuerelemente();

// Enables or disables the operating controls below fenster together, so that no second
// sequence with the telephone system can start while one runs. Controls are found by their
// objectName; one that does not exist (its page not built) is skipped.
void SteuerelementeFreigeben(QWidget& fenster, bool ein, const FreigabeUmstaende& umstaende);
