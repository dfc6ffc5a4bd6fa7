#pragma once

#include <QString>

// The order of the speed-dial list by one column: 1 "Nr.", 2 "Bezeichnung", 3 "Rufnummer".
// Captions compare without regard to case; by designation or number an empty entry goes
// last in both directions, so that the filled ones always head the list.
bool KurzwahlZeileVorher(const QString& a, const QString& b, int spalte, bool aufsteigend);
