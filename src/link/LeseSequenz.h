#pragma once

#include "Nachrichten.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <functional>

class KonfigurationsAbbild;
class LeseFenster;
class Leitung;
class Uebertragung;

// The conversation with the telephone system: the protocol state, the receive handler
// that dispatches every block on it, and the read sequence that fills the image in three
// steps (base block, terminal block, charge block).
//
// Diagnostic records and speed-dial answers are handled elsewhere; their handlers are
// registered here for their states.
class LeseSequenz : public QObject
{
    Q_OBJECT

public:
    using Empfaenger = std::function<void(const QByteArray& block)>;

    // Firmware numbers below this one are not served: only the base block is read.
    static constexpr int MindestFirmware = 193;

    // Blocks are taken from the line; requests go out through the sender.
    LeseSequenz(Leitung& leitung, Uebertragung& uebertragung, KonfigurationsAbbild& abbild,
                LeseFenster& fenster, QObject* parent = nullptr);

    ProtokollZustand Zustand() const { return zustand_; }
    void ZustandSetzen(ProtokollZustand zustand) { zustand_ = zustand; }
    void EmpfaengerSetzen(ProtokollZustand zustand, Empfaenger empfaenger);

    void GrundkonfigurationAnfordern();
    void EndgeraetekonfigurationAnfordern();
    void GebuehrenAnfordern();

    // One received block, as the line delivers it.
    void OnReceiveData(const QByteArray& block);

private:
    void Anfordern(int meldung, ProtokollZustand zustand, const Rahmen& befehl);
    void GrundkonfigurationEmpfangen(const QByteArray& block);
    void EndgeraetekonfigurationEmpfangen(const QByteArray& block);
    void GebuehrenEmpfangen(const QByteArray& block);
    void Entpacken(const QByteArray& block, std::size_t beginn, std::size_t groesse, int rohlaenge);

    Leitung& leitung_;
    Uebertragung& uebertragung_;
    KonfigurationsAbbild& abbild_;
    LeseFenster& fenster_;
    ProtokollZustand zustand_ = pzGrundkonfiguration;
    std::array<Empfaenger, pzRuhe> empfaenger_{};
};
