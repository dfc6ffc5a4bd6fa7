#include "Zeitdienste.h"

#include "SekundenTakt.h"
#include "zeitplan/Uhr.h"

Zeitdienste::Zeitdienste(const Zeitsteuerung::Teile& zeitsteuerung, const Wecker::Teile& wecker, QObject* parent)
    : QObject(parent), uhr_(std::make_unique<SystemUhr>()), zeitsteuerung_(zeitsteuerung), wecker_(wecker)
{
    connect(&zeitsteuerung_, &Zeitsteuerung::einstellungsFehler, this, &Zeitdienste::einstellungsFehler);
    connect(&wecker_, &Wecker::einstellungsFehler, this, &Zeitdienste::einstellungsFehler);
}

Zeitdienste::~Zeitdienste() = default;

void Zeitdienste::Anmelden(SekundenTakt& takt)
{
    // The time control comes first in a tick, so it reads the clock for both. A status
    // message inside it may let another tick run; the alarm check still gets the time
    // and the minutes of its own tick.
    takt.Anmelden(Taktschritt::Zeitsteuerung, [this] {
        const QDateTime jetzt = uhr_->Jetzt();
        const QList<QDateTime> minuten = minuten_.Neue(jetzt);
        zeitsteuerung_.Sekunde(jetzt, minuten);
        jetzt_ = jetzt;
        neueMinuten_ = minuten;
    });
    takt.Anmelden(Taktschritt::Wecker, [this] { wecker_.Sekunde(jetzt_, std::exchange(neueMinuten_, {})); });
}

void Zeitdienste::Lesen(const Einstellungen& einstellungen)
{
    zeitsteuerung_.Lesen(einstellungen);
    wecker_.Lesen(einstellungen);
}

void Zeitdienste::UhrSetzen(std::unique_ptr<Uhr> uhr)
{
    uhr_ = std::move(uhr);
}
