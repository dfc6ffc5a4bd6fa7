/*
 * Routes the messages, progress and busy state of a running sequence to the status line and the
 * window's controls.
 */
#include "FensterAnzeige.h"

#include "StatusZeile.h"

#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"

#include <QProgressBar>

void FensterAnzeige::StatusMeldung(int nummer, int art, const QString& text)
{
    statusZeile_.StatusMeldung(nummer, art, text);
}

// With no ports in the image the too-old flag stays false, whatever the firmware number. The
// leading :: reaches the free function that this member hides.
void FensterAnzeige::SteuerelementeFreigeben(bool an)
{
    // The port count comes with the base block, so it tells whether the firmware is known.
    const bool firmwareBekannt = abbild_.AnzahlAnschluesse() > 0;
    ::SteuerelementeFreigeben(
        fenster_, an,
        {abbild_.FirmwareNummer(), abbild_.AnzahlAnschluesse(), abbild_.Vollstaendig(),
         firmwareBekannt && abbild_.FirmwareNummer() < FirmwareMindestens},
        formulare_);
}

void FensterAnzeige::FortschrittMaximumSetzen(int maximum)
{
    statusZeile_.Fortschrittsbalken()->setMaximum(maximum);
}

void FensterAnzeige::FortschrittSetzen(int wert)
{
    statusZeile_.Fortschrittsbalken()->setValue(wert);
}
