#pragma once

#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <functional>

class Leitung;

// The one owner of the line to the telephone system. It holds ProtokollZustand, hands every
// received block to the handler registered for the current state, and knows which sequence
// holds the line: no two sequences may talk to the device at once, since the device answers
// strictly one request at a time and a frame sent inside another message's groups is lost.
class Leitungsfuehrung : public QObject
{
    Q_OBJECT

public:
    using Empfaenger = std::function<void(const QByteArray& block)>;

    explicit Leitungsfuehrung(Leitung& leitung, QObject* parent = nullptr);

    Leitung& Anschluss() const { return leitung_; }

    ProtokollZustand Zustand() const { return zustand_; }
    // Set before a request is sent, so that an early answer is dispatched in the new state.
    void ZustandSetzen(ProtokollZustand zustand) { zustand_ = zustand; }
    // Blocks received in a state without a handler (pzRuhe among them) are dropped.
    void EmpfaengerSetzen(ProtokollZustand zustand, Empfaenger empfaenger);

    // A sequence holds the line from its first frame until it has ended or given up.
    // Taking a line held by another sequence fails; taking it again is harmless.
    bool Belegen(const QObject* sequenz);
    // Gives the line back; "frei" follows when it was held by that sequence.
    void Freigeben(const QObject* sequenz);
    bool Belegt() const { return besitzer_ != nullptr; }
    bool BelegtVon(const QObject* sequenz) const { return besitzer_ == sequenz; }

    void OnReceiveData(const QByteArray& block);

signals:
    // Any block has arrived, before it is dispatched (the answer watch stops on it).
    void empfangen();
    // The line is free again: a sequence waiting for it may start.
    void frei();

private:
    Leitung& leitung_;
    ProtokollZustand zustand_ = pzGrundkonfiguration;
    std::array<Empfaenger, pzRuhe> empfaenger_{};
    const QObject* besitzer_ = nullptr;
};
