#pragma once

#include "zeitplan/Minutenfolge.h"
#include "Wecker.h"
#include "Zeitsteuerung.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class Einstellungen;
class SekundenTakt;
class Uhr;

// What the one-second timer does by the clock: the time control and the alarm clock.
// Both see the same time, read once per tick from a clock that tests can replace, and the
// same wall-clock minutes, each once however the clock jumps.
class Zeitdienste : public QObject
{
    Q_OBJECT

public:
    Zeitdienste(const Zeitsteuerung::Teile& zeitsteuerung, const Wecker::Teile& wecker, QObject* parent = nullptr);
    ~Zeitdienste() override;

    // Registers the two tick steps.
    void Anmelden(SekundenTakt& takt);
    // The rows of both pages from the settings file, at start.
    void Lesen(const Einstellungen& einstellungen);

    void UhrSetzen(std::unique_ptr<Uhr> uhr);
    Zeitsteuerung& Steuerung() { return zeitsteuerung_; }
    Wecker& Weckdienst() { return wecker_; }

signals:
    // A settings write of either page was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    std::unique_ptr<Uhr> uhr_;
    Zeitsteuerung zeitsteuerung_;
    Wecker wecker_;
    Minutenfolge minuten_;
    QDateTime jetzt_;
    QList<QDateTime> neueMinuten_;
};
