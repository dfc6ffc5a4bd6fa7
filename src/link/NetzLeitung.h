#pragma once

#include "BlockSammler.h"
#include "Leitung.h"
#include "NetzAdresse.h"
#include "Rfc2217Sitzung.h"
#include "VerkehrsProtokoll.h"

#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <optional>

// The line to a telephone system whose serial port a server on the network carries
// (ser2net): raw TCP, or Telnet with the COM port control option, which also sets the
// line to 9600 8N1. Received bytes are cut into blocks as on the serial port. Connecting
// runs in the background: Oeffnen returns at once and oeffnungBeendet follows.
class NetzLeitung final : public Leitung
{
    Q_OBJECT

public:
    // Connecting and, with RFC 2217, the negotiation must be done within this time.
    static constexpr std::chrono::milliseconds kVerbindungsFrist{5000};
    // A server that will not take a second client says so and ends the connection at
    // once; a raw line is not taken as open before this time has passed without that.
    static constexpr std::chrono::milliseconds kBedenkzeit{200};
    // A Telnet server greets first, and one that turns a second client away says so
    // right after its greeting and hangs up. The client keeps quiet for this time after
    // connecting: bytes it sent to a server that has hung up would make the connection
    // reset, and the server's words be lost before they were read.
    static constexpr std::chrono::milliseconds kGrusszeit{100};

    explicit NetzLeitung(QObject* parent = nullptr);
    ~NetzLeitung() override;

    // geraetePfad: "tcp://HOST:PORT" or "rfc2217://HOST:PORT".
    bool Oeffnen(const QString& portName, const QString& geraetePfad) override;
    void Schliessen() override;
    bool IstOffen() const override { return offen_; }
    bool Verbindet() const override { return verbindet_; }
    SchreibErgebnis Schreiben(const QByteArray& daten) override;
    QString PortName() const override { return portName_; }
    QString FehlerText() const override { return fehlerText_; }
    Oeffnungsfehler OeffnenFehler() const override { return oeffnenFehler_; }
    void Vermerken(const QString& text) override { protokoll_.Ereignis(text); }

private:
    void Verbunden();
    void DatenLesen();
    void Nachlesen();
    void Getrennt();
    void SocketFehler(QAbstractSocket::SocketError fehler);
    void FristAbgelaufen();
    void Bereit();
    void TelnetBeginnen();
    void TelnetAuswerten(const QByteArray& bytes);
    bool Scheitern(Oeffnungsfehler fehler, const QString& text);
    void OeffnungScheitern(Oeffnungsfehler fehler, const QString& text);
    void Trennen();
    void DatenAufnehmen(const QByteArray& daten);
    void NachSenden(const QByteArray& bytes);

    QTcpSocket socket_;
    QTimer frist_;
    QTimer bedenkzeit_;
    BlockSammler sammler_;
    VerkehrsProtokoll protokoll_;
    NetzAdresse adresse_;
    std::optional<Rfc2217Sitzung> telnet_;
    QString portName_;
    QString fehlerText_;
    Oeffnungsfehler oeffnenFehler_ = Oeffnungsfehler::Keiner;
    // What came before the line was open: not the device's answer to anything, but it
    // may be the server's word that the port is taken.
    QByteArray vorher_;
    bool verbindet_ = false;
    bool offen_ = false;
    // The connection went away by itself: writes are lost, not merely unsent.
    bool verloren_ = false;
    bool telnetBegonnen_ = false;
    // What the Telnet server said before the client spoke.
    QByteArray gruss_;
};
