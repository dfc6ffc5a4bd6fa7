/*
 * Reads and changes the byte blocks of the telephone system's memory and builds a filled sample of
 * it. Extension records and charge counters both start at offset 1, behind a leading code byte.
 * beispielAnlage starts from zeroed blocks and lets one helper fill each part in turn. The base
 * block has to come first, because satzLaenge takes the firmware level from it and satz places the
 * terminal records by that length.
 */
#include "Geraetespeicher.h"

#include <algorithm>
#include <string>

std::span<std::uint8_t> Geraetespeicher::satz(int g)
{
    // The length follows the firmware bytes in grund, so a change there moves the records: g = 2
    // starts at 1 + 48 = 49 with 24-byte records and at 1 + 54 = 55 with 27-byte ones. g must be 0
    // to 7. The span points into endgeraet and must not outlive this object.
    const auto laenge = static_cast<std::size_t>(satzLaenge());
    return std::span(endgeraet).subspan(1 + static_cast<std::size_t>(g) * laenge, laenge);
}

unsigned Geraetespeicher::einheiten(int g) const
{
    // Two bytes per extension, low byte first: 1234 is 0x04D2 and is kept as 0xD2, 0x04.
    return gebuehren[1 + 2 * g] | gebuehren[2 + 2 * g] << 8;
}

void Geraetespeicher::einheitenErhoehen(int g, unsigned anzahl)
{
    // The counter has 16 bits and wraps: 65535 plus 2 gives 1.
    const unsigned neu = (einheiten(g) + anzahl) & 0xFFFF;
    gebuehren[1 + 2 * g] = static_cast<std::uint8_t>(neu & 0xFF);
    gebuehren[2 + 2 * g] = static_cast<std::uint8_t>(neu >> 8);
}

void Geraetespeicher::abbildUebernehmen(std::span<const std::uint8_t, abbildGroesse> abbild)
{
    // The fixed extent of the span guarantees 1024 bytes, and the last copy ends at 968. Speed
    // dials stay as they are, while the firmware bytes come along and may change satzLaenge.
    std::copy_n(abbild.begin(), grundGroesse, grund.begin());
    std::copy_n(abbild.begin() + 300, endgeraetGroesse, endgeraet.begin());
    std::copy_n(abbild.begin() + 800, gebuehrenGroesse, gebuehren.begin());
}

namespace {

// The configuration blocks store digits low nibble first, 0xF marking an empty position.
void ziffernAblegen(std::span<std::uint8_t> ziel, const std::string& ziffern)
{
    for (std::size_t k = 0; k < ziel.size(); ++k) {
        auto nibble = [&](std::size_t p) {
            return p < ziffern.size() ? static_cast<std::uint8_t>(ziffern[p] - '0') : std::uint8_t{0x0F};
        };
        // "4711" in five bytes gives 0x74, 0x11, 0xFF, 0xFF, 0xFF; digits that do not fit are left
        // out.
        ziel[k] = static_cast<std::uint8_t>(nibble(2 * k) | nibble(2 * k + 1) << 4);
    }
}

struct Nebenstelle
{
    std::uint8_t berechtigung;
    std::uint8_t dienst;
    std::uint8_t umleitungSofort; // 0, 1 = external number, 21 to 28 = extension
    std::uint8_t gebuehrenimpuls;
    const char* pin;
    const char* umleitungsNummer;
    std::uint8_t spontaneAmtsholung;
    std::uint8_t anklopfenIntern;
    std::uint16_t anklopfenMsn;
    std::uint8_t umleitungBesetzt;  // 0 or 1 to 8
    std::uint8_t umleitungNachRufen;
    std::uint8_t rufe;
    std::uint16_t einheiten;
};

// Row i belongs to extension 21 + i. The fill loops run up to the port count, which therefore must
// not exceed eight.
constexpr std::array<Nebenstelle, 8> nebenstellen{{
    {0, 0, 0, 1, "1234", "", 1, 0x06, 0x0001, 2, 0, 0, 1234},
    {1, 0, 21, 1, "5678", "", 0, 0x01, 0x0201, 0, 0, 0, 567},
    {2, 1, 0, 0, "0000", "", 1, 0x00, 0x0000, 0, 4, 5, 89},
    {3, 4, 0, 0, "0000", "", 0, 0x00, 0x0004, 0, 0, 0, 0},
    {4, 0, 0, 0, "4321", "", 0, 0xFF, 0x0000, 0, 0, 0, 12},
    {0, 2, 1, 0, "0000", "01701234567", 0, 0x00, 0x0000, 0, 0, 0, 3},
    {1, 5, 0, 0, "9999", "", 1, 0x03, 0x0003, 0, 0, 0, 0},
    {0, 1, 0, 0, "0000", "", 0, 0x00, 0x0000, 0, 0, 0, 10000},
}};

void grundBlockFuellen(Geraetespeicher& s, int haupt, int neben, int anschluesse)
{
    auto& g = s.grund;
    g[0] = 0x0A;
    g[1] = 0; // Mehrgeräteanschluß
    g[2] = static_cast<std::uint8_t>(anschluesse);
    g[3] = 1; // DSS1
    g[4] = static_cast<std::uint8_t>(haupt);
    g[5] = static_cast<std::uint8_t>(neben);
    const std::array<const char*, 10> msns{"4711", "4712", "4713", "987654", "", "", "", "", "", ""};
    for (std::size_t m = 0; m < msns.size(); ++m)
        ziffernAblegen(std::span(g).subspan(7 + 5 * m, 5), msns[m]);
    g[57] = 1; // music on hold
    g[58] = 0;
    g[59] = 1;
    const std::array<std::uint8_t, 10> zuordnung{0x03, 0x04, 0x18, 0x80, 0, 0, 0, 0, 0, 0};
    std::copy(zuordnung.begin(), zuordnung.end(), g.begin() + 84);
    g[94] = 0;
    const std::array<std::uint8_t, 10> rhythmen{0, 1, 2, 4, 3, 0, 0, 0, 0, 0};
    std::copy(rhythmen.begin(), rhythmen.end(), g.begin() + 102);
}

void endgeraetBlockFuellen(Geraetespeicher& s, int anschluesse)
{
    s.endgeraet[0] = 0x08;
    const bool langerSatz = s.satzLaenge() == 27;
    for (int i = 0; i < anschluesse; ++i) {
        const Nebenstelle& n = nebenstellen[static_cast<std::size_t>(i)];
        auto satz = s.satz(i);
        satz[0] = static_cast<std::uint8_t>(0x10 + i);
        satz[1] = n.berechtigung;
        satz[2] = n.dienst;
        satz[3] = n.umleitungSofort;
        satz[4] = n.gebuehrenimpuls;
        ziffernAblegen(satz.subspan(5, 2), n.pin);
        ziffernAblegen(satz.subspan(7, 10), n.umleitungsNummer);
        satz[17] = n.spontaneAmtsholung;
        // Only extensions that exist may knock.
        satz[18] = static_cast<std::uint8_t>(n.anklopfenIntern & ((1u << anschluesse) - 1));
        // High byte first here, unlike the charge counters.
        satz[19] = static_cast<std::uint8_t>(n.anklopfenMsn >> 8);
        satz[20] = static_cast<std::uint8_t>(n.anklopfenMsn & 0xFF);
        // A 24-byte record ends at index 23, so indexes 24 and 25 would lie outside the span.
        if (langerSatz) {
            satz[23] = n.umleitungBesetzt;
            satz[24] = n.umleitungNachRufen;
            satz[25] = n.rufe;
        }
    }
}

void gebuehrenBlockFuellen(Geraetespeicher& s, int anschluesse)
{
    s.gebuehren[0] = 0x15;
    // Adding works as setting here because the counters are still zero; a second run would double
    // them.
    for (int i = 0; i < anschluesse; ++i)
        s.einheitenErhoehen(i, nebenstellen[static_cast<std::size_t>(i)].einheiten);
}

void kurzwahlenFuellen(Geraetespeicher& s)
{
    s.kurzwahlen[1] = {"089123456", 0x00, 0xFF, 0, 0};
    s.kurzwahlen[2] = {"01701234567", 0x00, 0x03, 1, 0};
    s.kurzwahlen[5] = {"089", 0x00, 0xFF, 0, 0};
    s.kurzwahlen[7] = {"0301234567", 0x00, 0x07, 4, 0};
    s.kurzwahlen[10] = {"0190123456", 0x00, 0x00, 0, 0xFF};
    s.kurzwahlen[12] = {"110", 0x10, 0x00, 3, 0};
    s.kurzwahlen[33] = {"00441234567890123456", 0x00, 0x01, 2, 0};
}

} // namespace

// Firmware 1.95 counts as 195 and gives 24-byte records, 2.00 counts as 200 and gives 27-byte
// ones.
Geraetespeicher beispielAnlage(int firmwareHaupt, int firmwareNeben, int anschluesse)
{
    Geraetespeicher s;
    grundBlockFuellen(s, firmwareHaupt, firmwareNeben, anschluesse);
    endgeraetBlockFuellen(s, anschluesse);
    gebuehrenBlockFuellen(s, anschluesse);
    kurzwahlenFuellen(s);
    return s;
}
