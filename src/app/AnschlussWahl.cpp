/*
 * Opens a serial port by looking up the device path for its name in the settings and handing both
 * to the line; a failure becomes a status message.
 */
#include "AnschlussWahl.h"

#include "settings/Einstellungen.h"
#include "link/OeffnungsMeldung.h"

#include "link/Leitung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"

AnschlussWahl::AnschlussWahl(Leitung& leitung, SequenzAnzeige& anzeige, QString iniDateiname)
    : leitung_(leitung), anzeige_(anzeige), iniDateiname_(std::move(iniDateiname))
{
}

bool AnschlussWahl::Sicherstellen()
{
    return leitung_.IstOffen() || Oeffnen(leitung_.PortName());
}

bool AnschlussWahl::Wechseln(const QString& anschluss)
{
    leitung_.Schliessen();
    return Oeffnen(anschluss);
}

bool AnschlussWahl::Oeffnen(const QString& anschluss)
{
    // The settings object is built anew for each attempt, so an assignment changed in between can
    // take effect.
    const QString pfad = Einstellungen(iniDateiname_).Geraetepfad(anschluss);
    if (leitung_.Oeffnen(anschluss, pfad))
        return true;
    const OeffnungsMeldung meldung = OeffnungsMeldungFuer(leitung_.OeffnenFehler(), anschluss, pfad);
    anzeige_.StatusMeldung(meldung.nummer, ArtFehler, meldung.text);
    return false;
}
