#pragma once

#include <QString>

#include <array>
#include <vector>

struct Anschlusswerte;
class DruckSeite;

// One extension's row of the configuration report: the captions of its labels on the
// overview pages, so that the printout shows exactly what the window shows.
struct AnschlussDruckzeile
{
    QString Bezeichnung;   // Bezeichnung2xa, page "Zuordnung"
    QString MSNZuordnung;  // "1, 3, 10"; see AnschlussDruckzeileAusWerten
    QString Rufumleitung;  // Rufumleitung2x
    QString Berechtigung;  // Berechtigung2x
    QString Dienst;        // Dienst2x
    bool Impuls = false;
    bool SpontaneAmtsholung = false;
    QString Einheiten;     // Einheiten2x, page "Gebühren"
    QString Kosten;        // Kosten2x
};

struct KonfigurationsDruckdaten
{
    // Captions of the labels of the page "Konfiguration".
    QString Protokoll;
    QString Anschlussart;
    QString S0Extern;
    QString S0Intern;
    QString AbSchnittstellen;
    QString Firmware;
    QString MusicOnHold;
    QString MessageOnHold;
    std::array<QString, 10> MSN;         // MSN0 .. MSN9
    std::array<QString, 10> RhythmusMSN; // RhythmusMSN0 .. RhythmusMSN9

    // Extension 21 first; one row per present extension (AnzahlAnschluesse).
    std::vector<AnschlussDruckzeile> Anschluesse;
    QString EinheitenSumme;
    QString KostenSumme;
};

// The row of extension 20 + k with the values taken from the working values (MSN
// assignment, charge pulse, spontaneous seizure); the captions are left for the caller.
AnschlussDruckzeile AnschlussDruckzeileAusWerten(const Anschlusswerte& werte, int k);

// Draws the configuration report on the current page.
void KonfigurationsBerichtZeichnen(DruckSeite& seite, const KonfigurationsDruckdaten& daten,
                                   const QString& version);
