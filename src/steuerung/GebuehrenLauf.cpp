/*
 * Prices the counters in the image with the values of the settings file and turns the result into
 * a GebuehrenStand. GebuehrenBerechnen does this without a trace, while GebuehrenLauf keeps its
 * evaluation between passes and also carries the counted units into the statistics file.
 */
#include "GebuehrenLauf.h"

#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"
#include "charges/AuswahlListe.h"
#include "model/Nebenstellen.h"

GebuehrenEinstellungen GebuehrenEinstellungenLesen(const Einstellungen& einstellungen)
{
    GebuehrenEinstellungen e;
    e.Einheitenpreis = einstellungen.Kosten();
    // Both arrays are indexed by position 1 to 8, the settings by extension number; element 0 is
    // not set here.
    for (int k = 1; k <= 8; ++k) {
        e.AlteEinheiten[k] = einstellungen.AlteEinheiten(Nebenstellennummer(k));
        e.AlteKosten[k] = einstellungen.AlteKosten(Nebenstellennummer(k));
    }
    return e;
}

GebuehrenStand GebuehrenBerechnen(const KonfigurationsAbbild& abbild, const Einstellungen& einstellungen)
{
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;
    const GebuehrenAuswertung auswertung(GebuehrenEinstellungenLesen(einstellungen));
    return GebuehrenStandErmitteln(auswertung.Auswerten(abbild, einheiten, auswahl), einstellungen);
}

// The settings are kept by reference and must outlive this object. Price and old values for the
// evaluation are read once, here, and not again at each pass.
GebuehrenLauf::GebuehrenLauf(const Einstellungen& einstellungen)
    : einstellungen_(einstellungen), auswertung_(GebuehrenEinstellungenLesen(einstellungen)),
      statistik_(ProgrammPfade::DatenDatei(QStringLiteral(".dat")), ProgrammPfade::DatenDatei(QStringLiteral(".bak")))
{
}

GebuehrenStand GebuehrenLauf::Auswerten(const KonfigurationsAbbild& abbild)
{
    Zaehlerstaende einheiten{};
    // The chart list is the window's; the pass only needs one to enter its line into.
    AuswahlListe auswahl;
    // This has to run first: it fills the units that the statistics take in the next step.
    const GebuehrenErgebnis ergebnis = auswertung_.Auswerten(abbild, einheiten, auswahl);
    const StatistikErgebnis statistik = statistik_.StatistikFortschreiben(einheiten, ergebnis.AnzahlAnschluesse);
    // A full file counts as a failure too. Any other status clears the name, so an earlier failure
    // does not linger.
    statistikFehler_ = statistik.Status == StatistikStatus::NichtLesbar || statistik.Status == StatistikStatus::Schreibfehler
                               || statistik.Status == StatistikStatus::Voll
                           ? statistik_.Dateiname()
                           : QString();
    return GebuehrenStandErmitteln(ergebnis, einstellungen_);
}
