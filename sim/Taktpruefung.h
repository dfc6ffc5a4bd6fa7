#pragma once

#include "Gruppen.h"

#include <string>
#include <vector>

// The program sends its writes paced for the device: a wait of 40 ms (firmware 2.00 and
// later) or 50 ms (earlier) before each count byte and, below 2.00, another 50 ms before
// each payload byte. Read frames and the two-frame commands follow other rules and are
// not checked here.
bool wirdGetaktetGesendet(const Nachricht& nachricht);

// One text per byte that came sooner than the pacing allows (less the tolerance).
std::vector<std::string> taktVerletzungen(const Nachricht& nachricht, int firmwareNummer,
                                          double toleranzMs);
