#pragma once

#include "model/Anlagenkennung.h"
#include "model/KonfigurationsAbbild.h"

#include <QString>

#include <optional>
#include <span>

// Whether a configuration can go to the telephone system. The device takes what it is
// sent without a word and without checking, so a file of the wrong kind, or one that is
// no configuration at all, would leave it half-configured.

using KonfigurationsBytes = std::span<const std::uint8_t, KonfigurationsAbbild::AbbildGroesse>;

// The first field found to hold a value the device does not know.
struct Pruefbefund
{
    QString feld;    // "Protokoll", "Berechtigung Anschluß 22", "MSN 3"
    QString wert;    // as found: "70", "0xC", "1.92"
    QString erlaubt; // "0 oder 1"

    // "Protokoll ist 70, erlaubt sind 0 oder 1"
    QString Text() const;
};

// Every field that has a value table or a range holds a value from it: a known firmware
// level, 3 or 8 a/b ports, line type, protocol, packed digits, message on hold, the ring
// cadences (from 2.00), and in each record of an existing extension permission, service,
// forwarding targets, PIN and forwarding digits, the MSN call-waiting bits and (from
// 2.00) the number of rings. Nothing when all hold.
std::optional<Pruefbefund> KonfigurationPruefen(KonfigurationsBytes konfiguration);

// The device a configuration was saved from, as its base block says.
Anlagenkennung KonfigurationsKennung(KonfigurationsBytes konfiguration);

// The firmware levels behave alike on the line: the same record length, pacing and gates.
bool GleicheFirmwareStufe(int firmwareA, int firmwareB);

// Empty when the configuration may go to the device that was last read completely: the
// same number of extensions and a firmware of the same level. Otherwise the refusal, which
// names both.
QString AnlagePruefen(KonfigurationsBytes konfiguration, const Anlagenkennung& anlage);
