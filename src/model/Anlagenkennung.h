#pragma once

#include <QString>

// What a configuration is for: the model (3 a/b ports: Quarn 2610, 8: Quarn 2620) and the
// firmware level (major * 100 + minor). A configuration only goes to a device of the same
// kind, since the device takes its records by the layout of its own firmware.
struct Anlagenkennung
{
    int firmwareNummer = 0;
    int anzahlAnschluesse = 0;

    bool Bekannt() const { return firmwareNummer > 0; }
    friend bool operator==(const Anlagenkennung&, const Anlagenkennung&) = default;
};

// "2.00", "1.94": the minor level is hundredths, so it keeps two digits.
QString FirmwareStufenText(int firmwareNummer);
// "eine Quarn 2620 mit Firmware 2.00".
QString AnlagenText(const Anlagenkennung& anlage);
