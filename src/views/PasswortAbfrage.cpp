/*
 * Decides whether a transfer may go on and reports it through bescheid: at once when no password
 * is stored, otherwise when the prompt is answered.
 */
#include "views/PasswortAbfrage.h"

#include "settings/PasswortSpeicher.h"

void PasswortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage, KonfigurierVorgaben::Bescheid bescheid)
{
    using Freigabe = KonfigurierVorgaben::Freigabe;
    if (!speicher.IstGesetzt())
        return bescheid(Freigabe::Weiter);
    abfrage.Abfragen([&speicher, bescheid = std::move(bescheid)](std::optional<QString> eingabe) {
        // A closed prompt gives Abgebrochen; an empty entry confirmed with "Ok" still goes to
        // Passt.
        if (!eingabe)
            return bescheid(Freigabe::Abgebrochen);
        bescheid(speicher.Passt(*eingabe) ? Freigabe::Weiter : Freigabe::Falsch);
    });
}
