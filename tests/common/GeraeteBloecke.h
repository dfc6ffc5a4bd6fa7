#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

// Answers of the telephone system as they arrive on the line, for tests that play the
// device themselves.

// Payload bytes in groups of three, each group behind its count byte.
QByteArray Gruppiert(const std::vector<std::uint8_t>& nutzdaten);

// A base block of the given firmware and number of a/b ports.
QByteArray Grundblock(int firmwareHaupt, int firmwareNeben, int anschluesse = 8);
QByteArray Endgeraeteblock();
// A charge block; only kennung 0x15 makes it a genuine one.
QByteArray Gebuehrenblock(std::uint8_t kennung = 0x15);
// A genuine charge block with these counters (index k: extension 20 + k) and nothing else.
QByteArray Gebuehrenblock(const std::array<int, 9>& einheiten);
