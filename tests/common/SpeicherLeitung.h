#pragma once

#include "link/Leitung.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <vector>

// A line in memory: keeps every written byte with the time it was handed over, and lets
// a test deliver blocks as if the device had sent them.
class SpeicherLeitung final : public Leitung
{
    Q_OBJECT

public:
    using Zeitpunkt = std::chrono::steady_clock::time_point;

    struct GesendetesByte
    {
        std::uint8_t wert;
        Zeitpunkt zeit;
    };

    explicit SpeicherLeitung(QObject* parent = nullptr);

    bool Oeffnen(const QString& portName, const QString& geraetePfad) override;
    void Schliessen() override;
    bool IstOffen() const override { return offen_; }
    bool Verbindet() const override { return verbindet_; }
    SchreibErgebnis Schreiben(const QByteArray& daten) override;
    QString PortName() const override { return portName_; }
    QString FehlerText() const override { return fehlerText_; }
    void Vermerken(const QString& text) override { vermerke_.append(text); }

    // --- for the test ---
    // Makes the next openings fail with this text; an empty text lets them succeed.
    void setOeffnenFehler(const QString& text) { oeffnenFehler_ = text; }
    // While set, the next openings take their time, as on the network: the line is
    // Verbindet() until verbindungBeenden.
    void setVerbindetErst(bool an) { verbindetErst_ = an; }
    void verbindungBeenden(bool offen);
    // While set, every write on the open line fails as a broken device would.
    void setSchreibFehler(bool an) { schreibFehler_ = an; }
    // Delivers a block as if it had come from the device (also when closed, like noise).
    void empfangen(const QByteArray& block) { emit datenEmpfangen(block); }

    const std::vector<GesendetesByte>& gesendet() const { return gesendet_; }
    // All bytes written so far, in order.
    QByteArray bytes() const;
    // The individual writes, each as it was handed over.
    const QList<QByteArray>& schreibvorgaenge() const { return schreibvorgaenge_; }
    // The program's own lines for the traffic log.
    const QStringList& vermerke() const { return vermerke_; }
    QString geraetePfad() const { return geraetePfad_; }
    void vergessen();

private:
    QString portName_;
    QString geraetePfad_;
    QString fehlerText_;
    QString oeffnenFehler_;
    bool offen_ = false;
    bool verbindetErst_ = false;
    bool verbindet_ = false;
    bool schreibFehler_ = false;
    std::vector<GesendetesByte> gesendet_;
    QList<QByteArray> schreibvorgaenge_;
    QStringList vermerke_;
};
