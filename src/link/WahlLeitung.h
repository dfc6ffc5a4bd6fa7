#pragma once

#include "Leitung.h"

#include <QString>

#include <memory>

// The line kind a value of the section "Schnittstellen" names: a device path is the
// serial port, "tcp://" and "rfc2217://" a port served over the network.
enum class LeitungsArt { Seriell, Netz };
LeitungsArt LeitungsArtFuer(const QString& geraetePfad);
std::unique_ptr<Leitung> LeitungErzeugen(LeitungsArt art);

// The program's line: at every opening it takes the kind the value names, so that a port
// mapping changed from a device to the network (or back) needs nothing else to change.
// Everything else goes to the line of the last opening.
class WahlLeitung final : public Leitung
{
    Q_OBJECT

public:
    explicit WahlLeitung(QObject* parent = nullptr);
    ~WahlLeitung() override;

    bool Oeffnen(const QString& portName, const QString& geraetePfad) override;
    void Schliessen() override;
    bool IstOffen() const override { return innen_ && innen_->IstOffen(); }
    bool Verbindet() const override { return innen_ && innen_->Verbindet(); }
    SchreibErgebnis Schreiben(const QByteArray& daten) override;
    QString PortName() const override { return innen_ ? innen_->PortName() : QString(); }
    QString FehlerText() const override { return innen_ ? innen_->FehlerText() : QString(); }
    Oeffnungsfehler OeffnenFehler() const override
    {
        return innen_ ? innen_->OeffnenFehler() : Oeffnungsfehler::Keiner;
    }
    qint64 SperrenderProzess() const override { return innen_ ? innen_->SperrenderProzess() : 0; }
    void Vermerken(const QString& text) override;

private:
    std::unique_ptr<Leitung> innen_;
    LeitungsArt art_ = LeitungsArt::Seriell;
};
