#include "Gebuehrenpass.h"

#include "charges/AuswahlListe.h"
#include "charges/Gebuehrenabrechnung.h"
#include "settings/ProgrammPfade.h"

Gebuehrenpass::Gebuehrenpass(Gebuehrenabrechnung& abrechnung, Zaehlerstaende& einheiten)
    : abrechnung_(abrechnung), einheiten_(einheiten),
      statistik_(ProgrammPfade::DatenDatei(QStringLiteral(".dat")), ProgrammPfade::DatenDatei(QStringLiteral(".bak")))
{
}

GebuehrenErgebnis Gebuehrenpass::Auswerten(const KonfigurationsAbbild& abbild)
{
    // The chart list is the window's; the pass only needs one to enter its line into.
    AuswahlListe auswahl;
    const GebuehrenErgebnis ergebnis = abrechnung_.Auswertung().Auswerten(abbild, einheiten_, auswahl);
    const StatistikErgebnis statistik = statistik_.StatistikFortschreiben(einheiten_, ergebnis.AnzahlAnschluesse);
    statistikFehler_ = statistik.Status == StatistikStatus::NichtLesbar || statistik.Status == StatistikStatus::Schreibfehler
                           ? statistik_.Dateiname()
                           : QString();
    abrechnung_.Fortschreiben(ergebnis.AnzahlAnschluesse, statistik);
    return ergebnis;
}
