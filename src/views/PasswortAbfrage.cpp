/*
 * Decides whether a transfer may start, from the stored password and the user's answer.
 */
#include "views/PasswortAbfrage.h"

#include "settings/PasswortSpeicher.h"

KonfigurierVorgaben::Freigabe PasswortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage)
{
    if (!speicher.IstGesetzt())
        return KonfigurierVorgaben::Freigabe::Weiter;
    // An empty answer is still an answer and gets checked; a closed prompt is not.
    const std::optional<QString> eingabe = abfrage.Abfragen();
    if (!eingabe)
        return KonfigurierVorgaben::Freigabe::Abgebrochen;
    return speicher.Passt(*eingabe) ? KonfigurierVorgaben::Freigabe::Weiter : KonfigurierVorgaben::Freigabe::Falsch;
}
