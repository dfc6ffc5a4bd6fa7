#include "views/PasswortAbfrage.h"

#include "views/PasswortSpeicher.h"

KonfigurierFenster::Freigabe PasswortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage)
{
    if (!speicher.IstGesetzt())
        return KonfigurierFenster::Freigabe::Weiter;
    const std::optional<QString> eingabe = abfrage.Abfragen();
    if (!eingabe)
        return KonfigurierFenster::Freigabe::Abgebrochen;
    return speicher.Passt(*eingabe) ? KonfigurierFenster::Freigabe::Weiter : KonfigurierFenster::Freigabe::Falsch;
}
