#include "Leitungsfuehrung.h"

#include "Dauermodus.h"
#include "Leitung.h"

#include <QTimer>

#include <algorithm>

Leitungsfuehrung::Leitungsfuehrung(Leitung& leitung, QObject* parent)
    : QObject(parent), leitung_(leitung)
{
    connect(&leitung_, &Leitung::datenEmpfangen, this, &Leitungsfuehrung::OnReceiveData);
    // Jobs wait for a line that is still connecting; once it is open, or has failed
    // with its message, they go on.
    connect(&leitung_, &Leitung::oeffnungBeendet, this, &Leitungsfuehrung::Weiter, Qt::QueuedConnection);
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
    // The next job starts once the one that ended has returned: it may still be deep
    // inside its own handlers.
    QTimer::singleShot(0, this, &Leitungsfuehrung::Weiter);
}

bool Leitungsfuehrung::Einreihen(Auftrag auftrag)
{
    if (endet_)
        return false;
    warteschlange_.push_back(std::move(auftrag));
    Weiter();
    return true;
}

bool Leitungsfuehrung::Wartet(const QObject* auftraggeber) const
{
    return std::any_of(warteschlange_.begin(), warteschlange_.end(),
                       [auftraggeber](const Auftrag& a) { return a.auftraggeber == auftraggeber; });
}

bool Leitungsfuehrung::ImDauermodus() const
{
    return modus_ && modus_->Ein();
}

void Leitungsfuehrung::Beenden()
{
    if (endet_)
        return;
    endet_ = true;
    warteschlange_.clear();
    emit endet();
}

void Leitungsfuehrung::Weiter()
{
    if (startet_ || Belegt() || leitung_.Verbindet())
        return;
    if (warteschlange_.empty()) {
        if (!endet_ && modus_ && modus_->Gewuenscht() && !modus_->Ein())
            modus_->Betreten();
        return;
    }
    Auftrag auftrag = std::move(warteschlange_.front());
    warteschlange_.pop_front();
    startet_ = true;
    if (modus_ && modus_->Ein() && !auftrag.imDauermodus)
        modus_->Verlassen();
    auftrag.start();
    startet_ = false;
    // Done at once, or nothing left to do: the next one need not wait for a "frei".
    if (!Belegt())
        QTimer::singleShot(0, this, &Leitungsfuehrung::Weiter);
}

void Leitungsfuehrung::OnReceiveData(const QByteArray& block)
{
    emit empfangen();
    const auto zustand = static_cast<std::size_t>(zustand_);
    if (zustand < empfaenger_.size() && empfaenger_[zustand])
        empfaenger_[zustand](block);
}
