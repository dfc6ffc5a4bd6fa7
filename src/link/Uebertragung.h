#pragma once

#include "Ablauf.h"
#include "Nachrichten.h"
#include "Warte.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class Leitung;

// Sends messages to the telephone system with the pacing the device needs. Nothing is
// awaited from the device here; answers arrive through Leitung::datenEmpfangen.
class Uebertragung : public QObject
{
    Q_OBJECT

public:
    static constexpr int kGruppenPauseMs = 40;
    static constexpr int kGruppenPauseAltMs = 50;
    static constexpr int kBytePauseAltMs = 50;
    static constexpr int kRahmenAbstandMs = 40;

    // firmwareNummer is asked before every message, since a read may change it.
    Uebertragung(Leitung& leitung, std::function<int()> firmwareNummer, QObject* parent = nullptr);

    // Sends the first anzahl bytes of daten in groups of three, each byte written on its
    // own. The last group is filled up with the bytes that follow in daten, and with 0
    // where daten ends. A failed write is reported once per message; sending goes on.
    // daten must stay valid until the returned piece has ended.
    Ablauf BlockSenden(std::span<const std::uint8_t> daten, int anzahl);
    // Writes one 4-byte frame; a failed write is reported, and the caller goes on.
    void RahmenSenden(const Rahmen& rahmen);
    // Writes both frames with 40 ms in between; the caller's own pause follows it.
    Ablauf NachrichtSenden(Doppelrahmen nachricht);

    // The clock of the pauses: the real one unless a test puts a clock of its own in place.
    void WarteSetzen(Warte::Uhr uhr) { uhr_ = std::move(uhr); }
    const Warte::Uhr& Uhr() const { return uhr_; }

signals:
    // One more payload byte is about to go out (the progress bar advances by one).
    void byteGesendet();
    // A status message for the status line: number in the message table, kind, text.
    void meldung(int nummer, int art, const QString& text);

private:
    bool Schreiben(const QByteArray& bytes);
    void SchreibFehlerMelden();

    Leitung& leitung_;
    std::function<int()> firmwareNummer_;
    Warte::Uhr uhr_;
};
