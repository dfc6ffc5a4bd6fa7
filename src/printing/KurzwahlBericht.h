#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class DruckSeite;

// One row of the speed-dial list as the list shows it.
struct KurzwahlDruckzeile
{
    QString Nummer;          // caption, "301" .. "360"
    QString Bezeichnung;
    QString Rufnummer;       // as shown, "<...>" marks included
    std::uint32_t Attribute = 0; // attribute word of the row
};

// "Baby 21, 22 KW 21, 23": the baby-call and the speed-dial extensions among the first
// anzahlAnschluesse; either part is left out when it names no extension.
QString KurzwahlDruckAttribute(std::uint32_t attribute, int anzahlAnschluesse);

// Draws the speed-dial report: the rows in the given order (the list's current order),
// the first 30 in the left half, the next 30 in the right half.
void KurzwahlBerichtZeichnen(DruckSeite& seite, const std::vector<KurzwahlDruckzeile>& zeilen,
                             int anzahlAnschluesse, const QString& version);
