#pragma once

#include "BlockSammler.h"
#include "Leitung.h"
#include "VerkehrsProtokoll.h"

#include <QSerialPort>

// The serial port to the telephone system: 9600 baud, 8 data bits, no parity, one stop
// bit, RTS on, DTR off, no flow control. Received bytes are delivered in blocks.
class SerielleSchnittstelle final : public Leitung
{
    Q_OBJECT

public:
    // The line control word of the port settings, as the traffic log names it: binary
    // mode, RTS held on, DTR held off, no flow control.
    static constexpr int kFlags = 4097;

    explicit SerielleSchnittstelle(QObject* parent = nullptr);
    ~SerielleSchnittstelle() override;

    bool Oeffnen(const QString& portName, const QString& geraetePfad) override;
    void Schliessen() override;
    bool IstOffen() const override { return port_.isOpen(); }
    SchreibErgebnis Schreiben(const QByteArray& daten) override;
    QString PortName() const override { return portName_; }
    QString FehlerText() const override { return fehlerText_; }
    Oeffnungsfehler OeffnenFehler() const override { return oeffnenFehler_; }
    qint64 SperrenderProzess() const override { return sperrenderProzess_; }
    void Vermerken(const QString& text) override { protokoll_.Ereignis(text); }

private:
    bool GeraetOeffnen(const QString& geraetePfad);
    bool Scheitern(Oeffnungsfehler fehler, const QString& text);
    bool Scheitern(const QString& text) { return Scheitern(Oeffnungsfehler::Anderer, text); }
    void Einstellen();
    void DatenLesen();
    void Nachlesen();
    void BlockAusliefern(const QByteArray& block);
    void FehlerAufgetreten(QSerialPort::SerialPortError fehler);
    void AusgabeAbwarten();

    QSerialPort port_;
    BlockSammler sammler_;
    VerkehrsProtokoll protokoll_;
    QString portName_;
    QString fehlerText_;
    Oeffnungsfehler oeffnenFehler_ = Oeffnungsfehler::Keiner;
    qint64 sperrenderProzess_ = 0;
    bool schreibFehler_ = false;
    bool schliessenAngefordert_ = false;
    // The port was closed because its device vanished, not because the program asked.
    bool verloren_ = false;
};
