/*
 * Builds the display texts for ports and serial devices from the stored path and the list of
 * devices.
 */
#include "AnschlussZuordnung.h"

#include "link/NetzAdresse.h"

#include <QFileInfo>

QString AnschlussEintrag(int nummer, const QString& geraetePfad, const QList<SeriellesGeraet>& geraete)
{
    QString text = QStringLiteral("COM %1").arg(nummer);
    if (geraetePfad.isEmpty())
        return text;
    // Tested before the path is resolved, since a network value names no file.
    if (IstNetzwerkWert(geraetePfad))
        return text + QStringLiteral(" – ") + geraetePfad.trimmed();
    // Empty when the path does not exist, as with an unplugged adapter; the stored path is shown
    // then.
    const QString ziel = QFileInfo(geraetePfad).canonicalFilePath();
    text += QStringLiteral(" – ") + (ziel.isEmpty() ? geraetePfad : ziel);
    if (const SeriellesGeraet* geraet = GeraetZuPfad(geraete, geraetePfad); geraet && !geraet->produkt.isEmpty())
        text += QStringLiteral(" (%1)").arg(geraet->produkt);
    return text;
}

QString GeraeteZeile(const SeriellesGeraet& geraet)
{
    const QString beschreibung = geraet.Beschreibung();
    return beschreibung.isEmpty() ? geraet.pfad : QStringLiteral("%1 – %2").arg(geraet.pfad, beschreibung);
}
