/*
 * Packs payloads into 4-byte groups and rebuilds messages from single received bytes. The reader
 * keeps its place between calls: byteEmpfangen expects a count byte, then three more bytes, and
 * hands the message out with the last group. verwerfenWennStill ends a message that stalls in
 * between.
 */
#include "Gruppen.h"

#include "SimLog.h"

#include <algorithm>

std::vector<std::uint8_t> gruppenPacken(std::span<const std::uint8_t> nutzdaten)
{
    std::vector<std::uint8_t> roh;
    for (std::size_t i = 0; i < nutzdaten.size(); i += 3) {
        const std::size_t rest = nutzdaten.size() - i;
        const std::size_t n = std::min<std::size_t>(rest, 3);
        // Exactly three bytes left already make the last group: 3 bytes give one group with 0x83,
        // 4 bytes give 0x03 and then 0x81 with two zero fillers.
        roh.push_back(rest > 3 ? 0x03 : static_cast<std::uint8_t>(0x80 + n));
        for (std::size_t k = 0; k < 3; ++k)
            roh.push_back(k < n ? nutzdaten[i + k] : 0x00);
    }
    return roh;
}

GruppenLeser::Ergebnis GruppenLeser::byteEmpfangen(std::uint8_t b, Zeitpunkt wann)
{
    Ergebnis ergebnis;
    const std::optional<Zeitpunkt> vorher = letztesByte_;
    // Skipped bytes count as line activity too.
    letztesByte_ = wann;

    if (positionInGruppe_ == 0) {
        const bool gueltig = b == 0x03 || (b >= 0x81 && b <= 0x83);
        if (!gueltig) {
            ergebnis.problem = "unexpected count byte " + hex(std::span(&b, 1)) + " skipped";
            return ergebnis;
        }
        if (laufend_.roh.empty())
            laufend_.vorherigesByte = vorher;
        letzteGruppe_ = b != 0x03;
        nutzInGruppe_ = letzteGruppe_ ? b - 0x80 : 3;
        laufend_.roh.push_back({wann, true});
        positionInGruppe_ = 1;
        return ergebnis;
    }

    laufend_.roh.push_back({wann, false});
    if (positionInGruppe_ <= nutzInGruppe_)
        laufend_.nutzdaten.push_back(b);
    if (++positionInGruppe_ < 4)
        return ergebnis;

    positionInGruppe_ = 0;
    if (letzteGruppe_) {
        ergebnis.nachricht = std::move(laufend_);
        // A moved-from message has no guaranteed content, and the next one is recognised by an
        // empty roh.
        laufend_ = {};
    }
    return ergebnis;
}

std::optional<std::string> GruppenLeser::verwerfenWennStill(Zeitpunkt jetzt, Mikros stille)
{
    if (laufend_.roh.empty() || !letztesByte_ || jetzt - *letztesByte_ < stille)
        return std::nullopt;
    std::string was = "incomplete message dropped after " + std::to_string(laufend_.roh.size())
                      + " bytes";
    zuruecksetzen();
    return was;
}

void GruppenLeser::zuruecksetzen()
{
    // letztesByte_ is kept, so the next message still learns when the line was last active.
    laufend_ = {};
    positionInGruppe_ = 0;
    nutzInGruppe_ = 0;
    letzteGruppe_ = false;
}
