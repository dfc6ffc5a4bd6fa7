#pragma once

#include "Anlagendaten.h"

#include "charges/GebuehrenAuswertung.h"
#include "charges/Statistikdatei.h"

class Einstellungen;
class KonfigurationsAbbild;

// Price, old units and old costs from the settings file.
GebuehrenEinstellungen GebuehrenEinstellungenLesen(const Einstellungen& einstellungen);

// The charges of the counters now in the image, priced as the window's charge page
// prices them; nothing is written.
GebuehrenStand GebuehrenBerechnen(const KonfigurationsAbbild& abbild, const Einstellungen& einstellungen);

// The charge pass of a run without a window: the counters priced as the window prices
// them, and the statistics file of the program directory continued, so that a cron job's
// readings and the window's make one statistics.
class GebuehrenLauf
{
public:
    explicit GebuehrenLauf(const Einstellungen& einstellungen);

    // One pass over the charge block now in the image.
    GebuehrenStand Auswerten(const KonfigurationsAbbild& abbild);
    // The statistics file could not be read or written in the last pass: its name.
    QString StatistikFehler() const { return statistikFehler_; }

private:
    const Einstellungen& einstellungen_;
    GebuehrenAuswertung auswertung_;
    Statistikdatei statistik_;
    QString statistikFehler_;
};
