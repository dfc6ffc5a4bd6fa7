#include "Leitungsfuehrung.h"

#include "Dauermodus.h"
#include "Leitung.h"

#include <QTimer>

#include <algorithm>
#include <utility>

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
    // The array has pzRuhe = 6 slots, so states 0 to 5 can be registered and a handler for pzRuhe
    // is ignored.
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
    // Cleared before the signal, so a slot on "frei" can take the line at once; the deferred
    // Weiter then finds it held and returns.
    besitzer_ = nullptr;
    emit frei();
    // The next job starts once the one that ended has returned: it may still be deep
    // inside its own handlers.
    QTimer::singleShot(0, this, &Leitungsfuehrung::Weiter);
}

void Leitungsfuehrung::Uebernehmen(const QObject* sequenz)
{
    const QObject* bisher = std::exchange(besitzer_, sequenz);
    if (bisher && bisher != sequenz)
        emit abgegeben(bisher);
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
    Weiter();
}

void Leitungsfuehrung::Weiter()
{
    if (laufend_.Laeuft() || Belegt() || leitung_.Verbindet())
        return;
    if (endet_) {
        if (!std::exchange(abschied_, true))
            laufend_ = Abschied();
        return;
    }
    if (warteschlange_.empty()) {
        if (!endet_ && modus_ && modus_->Gewuenscht() && !modus_->Ein())
            laufend_ = Betreten();
        return;
    }
    // Once per job: a port on the network that fails to connect must not be tried forever.
    if (oeffnen_ && !warteschlange_.front().eigeneLeitung && !leitung_.IstOffen() && !std::exchange(geoeffnet_, true)) {
        oeffnen_();
        if (leitung_.Verbindet())
            return;
    }
    geoeffnet_ = false;
    Auftrag auftrag = std::move(warteschlange_.front());
    warteschlange_.pop_front();
    laufend_ = Fuehren(std::move(auftrag));
}

Ablauf Leitungsfuehrung::Fuehren(Auftrag auftrag)
{
    if (modus_ && modus_->Ein() && !auftrag.imDauermodus)
        co_await modus_->Verlassen();
    // The program may have begun to end during the leave: the job is dropped with the
    // rest of the queue.
    if (!endet_)
        co_await auftrag.start();
    // The next one starts once this one has returned; a job that holds the line on
    // starts it with its "frei".
    if (!Belegt())
        QTimer::singleShot(0, this, &Leitungsfuehrung::Weiter);
}

Ablauf Leitungsfuehrung::Abschied()
{
    if (modus_ && modus_->Ein())
        co_await modus_->Abschied();
    emit beendet();
}

Ablauf Leitungsfuehrung::Betreten()
{
    co_await modus_->Betreten();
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
