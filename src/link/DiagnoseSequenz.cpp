/*
 * Switches the device's diagnostic mode on and off and passes on what it reports meanwhile. Both
 * switches run through one routine that takes the line, sets the protocol state, sends, waits and
 * gives the line back. Received blocks go to the state object, whose events are then emitted as Qt
 * signals.
 */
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
    , warte_(Warte)
    , zustand_(werte, kurzwahlen)
{
    fuehrung_.EmpfaengerSetzen(pzDiagnose, [this](const QByteArray& block) { Empfangen(block); });
}

bool DiagnoseSequenz::DiagnoseEin()
{
    return Schalten(pzDiagnose, Befehl::DiagnoseEin(freischaltcode_), kPauseNachEinMs);
}

bool DiagnoseSequenz::DiagnoseAus(int pauseMs)
{
    return Schalten(pzRuhe, Befehl::DiagnoseAus, pauseMs);
}

// False means the line was refused and neither the state nor ein_ was touched.
bool DiagnoseSequenz::Schalten(ProtokollZustand zustand, const Doppelrahmen& nachricht, int pauseMs)
{
    // Held already when the switch comes from a handler that runs inside our own pause;
    // the inner switch then gives the line back, which the outer one harmlessly repeats.
    if (!fuehrung_.Belegen(this))
        return false;
    // Set before sending: reports that follow the on-frames at once are already records.
    fuehrung_.ZustandSetzen(zustand);
    // Follows what was requested, not an acknowledgement from the device.
    ein_ = zustand == pzDiagnose;
    uebertragung_.NachrichtSenden(nachricht);
    warte_(pauseMs);
    // Given back only after the pause, so the line stays held while the device settles.
    fuehrung_.Freigeben(this);
    return true;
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
