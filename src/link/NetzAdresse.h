#pragma once

#include <QString>

#include <optional>

// A port served over the network, as a value of the section "Schnittstellen" names it:
// "tcp://HOST:PORT" (the bytes as they are) or "rfc2217://HOST:PORT" (Telnet with the
// COM port control option, which also sets the line's speed and format). A host with
// colons (IPv6) is written in brackets: "tcp://[::1]:3001".
struct NetzAdresse
{
    enum class Art { Roh, Rfc2217 };

    Art art = Art::Roh;
    QString host;
    quint16 port = 0;

    // "pi.local:3001", "[::1]:3001": the host and port as messages name them.
    QString Ziel() const;
};

// True when the value names a network port at all (even a malformed one), so that it is
// not taken for a device path.
bool IstNetzwerkWert(const QString& wert);

// The address, or nothing when the value is no well-formed network port: an unknown
// scheme, no host, a port outside 1..65535, anything after the port.
std::optional<NetzAdresse> NetzAdresseLesen(const QString& wert);
