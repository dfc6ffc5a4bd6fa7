#include "Gebuehrenpass.h"

#include "charges/Gebuehrenabrechnung.h"
#include "settings/ProgrammPfade.h"

Gebuehrenpass::Gebuehrenpass(Gebuehrenabrechnung& abrechnung, Zaehlerstaende& einheiten)
    : abrechnung_(abrechnung), einheiten_(einheiten),
      statistik_(ProgrammPfade::DatenDatei(QStringLiteral(".dat")), ProgrammPfade::DatenDatei(QStringLiteral(".bak")))
{
}

Gebuehrenpass::Ergebnis Gebuehrenpass::Auswerten(const KonfigurationsAbbild& abbild, AuswahlListe& auswahl)
{
    Ergebnis e;
    e.gebuehren = abrechnung_.Auswertung().Auswerten(abbild, einheiten_, auswahl);
    e.statistik = statistik_.StatistikFortschreiben(einheiten_, e.gebuehren.AnzahlAnschluesse);
    abrechnung_.Fortschreiben(e.gebuehren.AnzahlAnschluesse, e.statistik);
    return e;
}
