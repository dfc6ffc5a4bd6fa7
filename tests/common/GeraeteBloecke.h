#pragma once

#include <QByteArray>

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
