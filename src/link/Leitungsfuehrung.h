#pragma once

#include "Ablauf.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <deque>
#include <functional>

class Dauermodus;
class Leitung;

// The one owner of the line to the telephone system. It holds ProtokollZustand, hands every
// received block to the handler registered for the current state, and knows which sequence
// holds the line: no two sequences may talk to the device at once, since the device answers
// strictly one request at a time and a frame sent inside another message's groups is lost.
// Every conversation is a job on its queue; a job starts when the line is free and the
// jobs before it have ended, and it holds the line with Belegen until it gives it back.
class Leitungsfuehrung : public QObject
{
    Q_OBJECT

public:
    using Empfaenger = std::function<void(const QByteArray& block)>;

    explicit Leitungsfuehrung(Leitung& leitung, QObject* parent = nullptr);

    Leitung& Anschluss() const { return leitung_; }

    ProtokollZustand Zustand() const { return zustand_; }
    // Set before a request is sent, so that an early answer is dispatched in the new state.
    void ZustandSetzen(ProtokollZustand zustand) { zustand_ = zustand; }
    // Blocks received in a state without a handler (pzRuhe among them) are dropped.
    void EmpfaengerSetzen(ProtokollZustand zustand, Empfaenger empfaenger);

    // A sequence holds the line from its first frame until it has ended or given up.
    // Taking a line held by another sequence fails; taking it again is harmless.
    bool Belegen(const QObject* sequenz);
    // Gives the line back; "frei" follows when it was held by that sequence.
    void Freigeben(const QObject* sequenz);
    // The line passes to another sequence inside the job that holds it, without being
    // free in between: the retry after a missed answer is a whole read, whatever had been
    // pending. "abgegeben" tells the one that held it.
    void Uebernehmen(const QObject* sequenz);
    bool Belegt() const { return besitzer_ != nullptr; }
    bool BelegtVon(const QObject* sequenz) const { return besitzer_ == sequenz; }

    struct Auftrag
    {
        // Who asked: one job of an owner waiting is often enough.
        const QObject* auftraggeber = nullptr;
        // The conversation: it takes the line itself, or leaves it untouched when there is
        // nothing to do any more. The job has ended when the returned coroutine has and the
        // line is given back (a conversation driven by received blocks holds the line on).
        std::function<Ablauf()> start;
        // Runs inside diagnostic mode instead of leaving it (the ringer switch).
        bool imDauermodus = false;
        // Opens the port itself (a port change): the old one is not opened for it.
        bool eigeneLeitung = false;
    };

    // Queues the job; it starts at once when the line is free and nothing waits before it.
    // Refused (false) once the program is ending.
    bool Einreihen(Auftrag auftrag);
    bool Wartet(const QObject* auftraggeber) const;
    // The one answer to "may something start now": no job runs and none waits.
    bool Frei() const { return !Belegt() && warteschlange_.empty() && !laufend_.Laeuft(); }

    // Opens a port that was closed meanwhile (an adapter pulled and plugged in again),
    // before the next job starts; whatever asked for the job, the D-Bus jobs among them.
    // A job on a port that stays closed runs anyway and fails with its own message.
    void OeffnenSetzen(std::function<void()> oeffnen) { oeffnen_ = std::move(oeffnen); }

    // The standing mode jobs leave and enter again; without one there is none.
    void DauermodusSetzen(Dauermodus* modus) { modus_ = modus; }
    // The device is in the standing mode now.
    bool ImDauermodus() const;
    // The wish for the standing mode has changed: enters it when the line is free.
    void DauermodusPruefen() { Weiter(); }
    // No job starts any more and the standing mode is not entered again; the queue is
    // emptied. "endet" lets the running job come to its safe end; then the standing mode
    // is left for good and "beendet" says that the line may close.
    void Beenden();
    bool Endet() const { return endet_; }

    void OnReceiveData(const QByteArray& block);

signals:
    // Any block has arrived, before it is dispatched (the answer watch stops on it).
    void empfangen();
    // The line is free again: a sequence waiting for it may start.
    void frei();
    // Another sequence has taken over the line from bisher, which is to end quietly.
    void abgegeben(const QObject* bisher);
    // The program is ending: a running job should come to its safe end soon.
    void endet();
    // The program is ending, and no conversation with the device is left.
    void beendet();

private:
    void Weiter();
    Ablauf Fuehren(Auftrag auftrag);
    Ablauf Betreten();
    Ablauf Abschied();

    Leitung& leitung_;
    ProtokollZustand zustand_ = pzGrundkonfiguration;
    std::array<Empfaenger, pzRuhe> empfaenger_{};
    const QObject* besitzer_ = nullptr;
    std::deque<Auftrag> warteschlange_;
    Dauermodus* modus_ = nullptr;
    std::function<void()> oeffnen_;
    // The port has been tried for the job at the head of the queue.
    bool geoeffnet_ = false;
    // The job running now, with the leave of the standing mode before it, or the entry
    // into the standing mode.
    Ablauf laufend_;
    bool endet_ = false;
    bool abschied_ = false;
};
