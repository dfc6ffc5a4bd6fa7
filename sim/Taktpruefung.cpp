/*
 * Tells which messages are subject to pacing and compares the gap before their bytes with the
 * minimum for the firmware.
 */
#include "Taktpruefung.h"

#include <cmath>
#include <cstdio>

bool wirdGetaktetGesendet(const Nachricht& nachricht)
{
    const auto& n = nachricht.nutzdaten;
    if (n.empty())
        return false;
    switch (n[0]) {
    case 0x09:
    case 0x07:
    case 0x0C:
    case 0x05:
        return true;
    case 0xCC:
        return n.size() > 1 && n[1] == 0x05;
    default:
        return false;
    }
}

std::vector<std::string> taktVerletzungen(const Nachricht& nachricht, int firmwareNummer,
                                          double toleranzMs)
{
    std::vector<std::string> verletzungen;
    const bool alteFirmware = firmwareNummer < 200;
    const double vorGruppe = alteFirmware ? 50.0 : 40.0;
    // The first byte is measured from the last one before the message; if there was none, it goes
    // unchecked.
    std::optional<Zeitpunkt> vorher = nachricht.vorherigesByte;
    for (const RohByte& b : nachricht.roh) {
        if (vorher && (b.zaehlbyte || alteFirmware)) {
            const double abstand = alsMillis(b.zeit - *vorher);
            const double mindestens = b.zaehlbyte ? vorGruppe : 50.0;
            // With firmware number 200 and a tolerance of 5, a count byte after 34.6 ms fails,
            // being under 35. Rounding down reports 34; plain rounding would print 35, which looks
            // allowed.
            if (abstand < mindestens - toleranzMs) {
                char text[96];
                std::snprintf(text, sizeof text, "pacing violation: %.0f ms after previous %s",
                              std::floor(abstand), b.zaehlbyte ? "group" : "byte");
                verletzungen.emplace_back(text);
            }
        }
        vorher = b.zeit;
    }
    return verletzungen;
}
