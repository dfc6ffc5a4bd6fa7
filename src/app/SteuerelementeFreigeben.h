#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the busy switch needs to know about the connected system.
struct FreigabeUmstaende
{
    int firmwareNummer = 0;    // major * 100 + minor
    int anzahlAnschluesse = 8; // a/b ports: 3 or 8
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

// Enables or disables the operating controls below fenster together, so that no second
// sequence with the telephone system can start while one runs. Controls are found by their
// objectName; one that does not exist (its page not built) is skipped.
void SteuerelementeFreigeben(QWidget& fenster, bool ein, const FreigabeUmstaende& umstaende);
