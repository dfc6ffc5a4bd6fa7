#include "AnschlussWahl.h"

#include "Einstellungen.h"

#include "link/Leitung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"

AnschlussWahl::AnschlussWahl(Leitung& leitung, SequenzAnzeige& anzeige, std::function<QString()> iniDateiname)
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
    if (leitung_.Oeffnen(anschluss, Einstellungen(iniDateiname_()).Geraetepfad(anschluss)))
        return true;
    anzeige_.StatusMeldung(MeldungSchnittstelleOeffnenFehler, ArtFehler, anschluss);
    return false;
}
