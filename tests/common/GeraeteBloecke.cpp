/*
 * Builds the byte blocks the device would send: each function fills a payload of fixed length and
 * has it split into groups of four bytes, a count and three data bytes.
 */
#include "GeraeteBloecke.h"

QByteArray Gruppiert(const std::vector<std::uint8_t>& nutzdaten)
{
    QByteArray block;
    const int n = static_cast<int>(nutzdaten.size());
    for (int i = 0; i < n; i += 3) {
        // The last group is marked by 0x80 plus its number of valid bytes. Four payload bytes give
        // 0x03 with three bytes, then 0x81 with one byte and two zeros as filling.
        block.append(char(i < n - 3 ? 0x03 : 0x80 + (n - i)));
        for (int j = i; j < i + 3; ++j)
            block.append(char(j < n ? nutzdaten[std::size_t(j)] : 0));
    }
    return block;
}

QByteArray Grundblock(int firmwareHaupt, int firmwareNeben, int anschluesse)
{
    // 225 bytes make 75 groups, so 300 bytes on the line.
    std::vector<std::uint8_t> nutz(225, 0x00);
    nutz[0] = 0x0A;
    nutz[2] = std::uint8_t(anschluesse);
    nutz[3] = 1;
    nutz[4] = std::uint8_t(firmwareHaupt);
    nutz[5] = std::uint8_t(firmwareNeben);
    nutz[224] = 0x11; // marks the last payload byte
    return Gruppiert(nutz);
}

QByteArray Endgeraeteblock()
{
    return Gruppiert(std::vector<std::uint8_t>(375, 0x22));
}

QByteArray Gebuehrenblock(std::uint8_t kennung)
{
    std::vector<std::uint8_t> nutz(168, 0x33);
    nutz[0] = kennung;
    return Gruppiert(nutz);
}

QByteArray Gebuehrenblock(const std::array<int, 9>& einheiten)
{
    std::vector<std::uint8_t> nutz(168, 0x00);
    nutz[0] = 0x15;
    for (std::size_t k = 1; k <= 8; ++k) {
        // Low byte first: 300 is stored as 0x2C, 0x01. Element 0 of the array is not used.
        nutz[2 * k - 1] = std::uint8_t(einheiten[k] & 0xFF);
        nutz[2 * k] = std::uint8_t(einheiten[k] >> 8);
    }
    return Gruppiert(nutz);
}
