#pragma once

#include "charges/GebuehrenAuswertung.h"
#include "charges/Statistikdatei.h"

#include <QString>

class Gebuehrenabrechnung;
class KonfigurationsAbbild;

// The charge pass without the window's charge page: the counters of the charge block
// priced by the run's accounting, the statistics file of the program directory continued,
// and the accounting moved on, so that the calls waiting for their charges are completed.
class Gebuehrenpass
{
public:
    // einheiten: the counters the pass fills in, which the accounting reads.
    Gebuehrenpass(Gebuehrenabrechnung& abrechnung, Zaehlerstaende& einheiten);

    GebuehrenErgebnis Auswerten(const KonfigurationsAbbild& abbild);
    // The statistics file could not be read or written in the last pass: its name.
    QString StatistikFehler() const { return statistikFehler_; }

private:
    Gebuehrenabrechnung& abrechnung_;
    Zaehlerstaende& einheiten_;
    Statistikdatei statistik_;
    QString statistikFehler_;
};
