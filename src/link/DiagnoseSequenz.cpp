#include "DiagnoseSequenz.h"

#include "Leitungsfuehrung.h"
#include "Uebertragung.h"
#include "Warte.h"

#include <type_traits>

DiagnoseSequenz::DiagnoseSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung,
                                 Freischaltcode freischaltcode, const Anschlusswerte& werte,
                                 const Kurzwahlverzeichnis& kurzwahlen, QObject* parent)
    : QObject(parent)
    , fuehrung_(fuehrung)
    , uebertragung_(uebertragung)
    , freischaltcode_(freischaltcode)
    , zustand_(werte, kurzwahlen)
{
    fuehrung_.EmpfaengerSetzen(pzDiagnose, [this](const QByteArray& block) { Empfangen(block); });
}

Ablauf DiagnoseSequenz::DiagnoseEin()
{
    return Schalten(pzDiagnose, Befehl::DiagnoseEin(freischaltcode_), kPauseNachEinMs);
}

Ablauf DiagnoseSequenz::DiagnoseAus(int pauseMs)
{
    return Schalten(pzRuhe, Befehl::DiagnoseAus, pauseMs);
}

Ablauf DiagnoseSequenz::Schalten(ProtokollZustand zustand, Doppelrahmen nachricht, int pauseMs)
{
    if (!fuehrung_.Belegen(this))
        co_return;
    // Set before sending: reports that follow the on-frames at once are already records.
    fuehrung_.ZustandSetzen(zustand);
    ein_ = zustand == pzDiagnose;
    co_await uebertragung_.NachrichtSenden(nachricht);
    co_await Warte(pauseMs, uebertragung_.Uhr());
    fuehrung_.Freigeben(this);
}

void DiagnoseSequenz::Empfangen(const QByteArray& block)
{
    emit blockEmpfangen();
    // The whole block is processed before the first event is reported, so a slot that reads
    // Zustand() sees the state after the last record, not the one at its own event.
    for (const DiagnoseEreignis& ereignis : zustand_.BlockVerarbeiten(block))
        Melden(ereignis);
}

void DiagnoseSequenz::Melden(const DiagnoseEreignis& ereignis)
{
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Diagnose::LampeGeaendert>) {
                emit lampeGeaendert(e.zeile, e.spalte, e.an);
            } else if constexpr (std::is_same_v<T, Diagnose::NummerGeaendert>) {
                emit nummerGeaendert(e.nebenstelle, e.text);
            } else if constexpr (std::is_same_v<T, Diagnose::VerbindungBegonnen>) {
                emit verbindungBegonnen(e.nebenstelle, e.beginn, e.nummer, e.name, e.amtsleitung);
            } else {
                // Takes whatever alternative is left, so a new event type needs a branch of its
                // own above.
                emit gespraechBeendet(e.amtsleitung);
            }
        },
        ereignis);
}
