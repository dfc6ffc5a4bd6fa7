#pragma once

#include "charges/AuswahlListe.h"
#include "charges/GebuehrenAuswertung.h"
#include "charges/Statistikdatei.h"

class Gebuehrenabrechnung;
class KonfigurationsAbbild;

// One charge pass over the charge block, for the window's charge page and the headless
// recorder alike: the counters priced by the run's accounting, the statistics file of the
// program directory continued, and the accounting moved on, so that the calls waiting for
// their charges are completed.
class Gebuehrenpass
{
public:
    struct Ergebnis
    {
        GebuehrenErgebnis gebuehren;
        StatistikErgebnis statistik;
    };

    // einheiten: the counters the pass fills in, which the accounting reads.
    Gebuehrenpass(Gebuehrenabrechnung& abrechnung, Zaehlerstaende& einheiten);

    // auswahl: the chart's list, which gets the pass's line.
    Ergebnis Auswerten(const KonfigurationsAbbild& abbild, AuswahlListe& auswahl);
    Statistikdatei& Statistik() { return statistik_; }

private:
    Gebuehrenabrechnung& abrechnung_;
    Zaehlerstaende& einheiten_;
    Statistikdatei statistik_;
};
