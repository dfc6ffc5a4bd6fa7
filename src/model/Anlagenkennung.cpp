/*
 * Builds the German wording for a device's model and firmware; AnlagenText() puts the level from
 * FirmwareStufenText() into its phrase.
 */
#include "model/Anlagenkennung.h"

QString FirmwareStufenText(int firmwareNummer)
{
    // Padded to two digits: 205 gives "2.05", where the plain remainder would give "2.5".
    return QStringLiteral("%1.%2").arg(firmwareNummer / 100).arg(firmwareNummer % 100, 2, 10, QLatin1Char('0'));
}

QString AnlagenText(const Anlagenkennung& anlage)
{
    const QString modell = anlage.anzahlAnschluesse == 3   ? QStringLiteral("Quarn 2610")
                           : anlage.anzahlAnschluesse == 8 ? QStringLiteral("Quarn 2620")
                                                           : QStringLiteral("Quarn mit %1 Anschlüssen")
                                                                 .arg(anlage.anzahlAnschluesse);
    return QStringLiteral("eine %1 mit Firmware %2").arg(modell, FirmwareStufenText(anlage.firmwareNummer));
}
