#include "Leitungsfuehrung.h"

#include "Leitung.h"

Leitungsfuehrung::Leitungsfuehrung(Leitung& leitung, QObject* parent)
    : QObject(parent), leitung_(leitung)
{
    connect(&leitung_, &Leitung::datenEmpfangen, this, &Leitungsfuehrung::OnReceiveData);
}

void Leitungsfuehrung::EmpfaengerSetzen(ProtokollZustand zustand, Empfaenger empfaenger)
{
    if (static_cast<std::size_t>(zustand) < empfaenger_.size())
        empfaenger_[zustand] = std::move(empfaenger);
}

bool Leitungsfuehrung::Belegen(const QObject* sequenz)
{
    if (besitzer_ && besitzer_ != sequenz)
        return false;
    besitzer_ = sequenz;
    return true;
}

void Leitungsfuehrung::Freigeben(const QObject* sequenz)
{
    if (besitzer_ != sequenz)
        return;
    besitzer_ = nullptr;
    emit frei();
}

void Leitungsfuehrung::OnReceiveData(const QByteArray& block)
{
    emit empfangen();
    const auto zustand = static_cast<std::size_t>(zustand_);
    if (zustand < empfaenger_.size() && empfaenger_[zustand])
        empfaenger_[zustand](block);
}
