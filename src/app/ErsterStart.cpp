/*
 * Assigns COM1 to the only USB serial adapter when no settings file exists yet, and tells the
 * caller by its result whether that happened.
 */
#include "ErsterStart.h"

#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"

#include <QFileInfo>

#include <algorithm>

ErsterStart ErsterStartZuordnen(const QString& iniDateiname, const QList<SeriellesGeraet>& geraete)
{
    if (QFileInfo::exists(iniDateiname) || QFileInfo::exists(ProgrammPfade::ErsteIniDatei()))
        return ErsterStart::NichtErster;
    const auto adapter = [](const SeriellesGeraet& g) { return g.usb; };
    if (std::count_if(geraete.begin(), geraete.end(), adapter) != 1)
        return ErsterStart::Offen;
    try {
        const SeriellesGeraet& einziger = *std::find_if(geraete.begin(), geraete.end(), adapter);
        // A refused write throws IniSchreibFehler, so this stands inside the try and ends as
        // Offen, not as Zugeordnet.
        Einstellungen(iniDateiname).ZuordnungSchreiben(QStringLiteral("COM1"), einziger.pfad);
        return ErsterStart::Zugeordnet;
    } catch (const IniSchreibFehler&) {
        return ErsterStart::Offen;
    }
}
