#pragma once

#include "link/Ablauf.h"
#include "link/Ausloeser.h"
#include "link/Nachrichten.h"
#include "link/Warte.h"
#include "settings/Einstellungen.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <array>
#include <bitset>
#include <functional>

class Leitungsfuehrung;
class SequenzAnzeige;
class Uebertragung;

// The alarm clock without its page, for the window and the headless recorder: the
// extensions due at a minute ring for ten seconds, through the ringer switch of the
// device's diagnostic mode. The ringing is a job on the line; one due while the line is
// busy rings when it is free, once.
class Weckdienst : public QObject
{
    Q_OBJECT

public:
    // Seconds the extensions ring, counted by the ticks in the wall time that has passed.
    static constexpr int kKlingelTakte = 10;
    // After the second frame of every message.
    static constexpr int kNachrichtPauseMs = 100;

    struct Teile
    {
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        SequenzAnzeige& anzeige;
        // The extensions 21..28 at index 0..7, as they stand now.
        std::function<std::array<Weckauftrag, 8>()> auftraege;
        // The device has been read and may be talked to; before that no alarm rings.
        std::function<bool()> bereit;
    };

    explicit Weckdienst(const Teile& teile, QObject* parent = nullptr);

    void FreischaltcodeSetzen(const Freischaltcode& code) { freischaltcode_ = code; }
    // One tick of the one-second timer: the time read for it and the wall-clock minutes
    // new at this tick.
    void Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten);

    bool Klingelt() const { return klingelnd_.any(); }

    // The clock of the pause after each message; the real one unless a test counts instead.
    void WarteSetzen(Warte::Uhr uhr) { uhr_ = std::move(uhr); }

signals:
    // The ringer of these extensions (21..28) has been switched on.
    void klingelt(const QList<int>& nebenstellen);

private:
    void Pruefen(const QDateTime& minute);
    // The ringing job: the ringer on, the seconds of ringing, the ringer off.
    Ablauf Klingeln();
    Ablauf Leerlauf();
    Ablauf Senden(Doppelrahmen nachricht);

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    SequenzAnzeige& anzeige_;
    std::function<std::array<Weckauftrag, 8>()> auftraege_;
    std::function<bool()> bereit_;
    Warte::Uhr uhr_;
    Freischaltcode freischaltcode_{};
    // Due and waiting for the line, then ringing.
    std::bitset<8> faellig_;
    std::bitset<8> klingelnd_;
    int restSekunden_ = 0;
    QDateTime letzterTakt_;
    // The ringing is over: its seconds have passed, or the program ends.
    Ausloeser ausklingeln_;
};
