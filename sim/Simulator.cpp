/*
 * Drives the simulation from one loop: each turn waits for input or the next deadline, runs what
 * is due, sends what is due and checks for a hang-up. Bytes from the line pass through leser_,
 * which hands complete messages to geraet_, whose answers queue up in sender_. Commands from stdin
 * and the script go to befehle_, and due events from plan_ go to geraet_. leitungOffen_ and
 * ptyOffen_ decide whether the master is polled and whether output is written, lost or held back.
 */
#include "Simulator.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace {

// The handler only sets this flag; the loop does the actual stopping, outside signal context.
volatile std::sig_atomic_t signalEmpfangen = 0;

void aufSignal(int)
{
    signalEmpfangen = 1;
}

// A program that stopped in mid-message leaves a group stream that only a quiet line resolves.
constexpr Mikros stilleBisVerwerfen{500'000};
// How often to look whether the program has opened the line again; the master reports a
// hang-up for as long as no slave is open, so it cannot simply be polled meanwhile.
constexpr Mikros wiederOeffnenPruefen{10'000};
constexpr Mikros laengstesWarten{100'000};
constexpr Mikros nachLetzterAntwort{200'000};

timespec alsTimespec(Mikros d)
{
    // An overdue deadline gives a negative wait, which ppoll would reject, so it becomes 0.
    // 1'500'000 us turns into 1 s and 500'000'000 ns.
    const auto us = std::max<std::int64_t>(d.count(), 0);
    return timespec{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
}

} // namespace

// Members are built in the order the header declares them: sender_ before geraet_, then plan_,
// then befehle_, because the later ones keep references to the earlier ones.
Simulator::Simulator(const Optionen& optionen, Geraetespeicher speicher, Pty& pty, SimLog& log, Zeitpunkt start,
                     std::vector<std::pair<Mikros, std::string>> script)
    : optionen_(optionen)
    , pty_(pty)
    , log_(log)
    , start_(start)
    , sender_(log, optionen.fast)
    , geraet_(std::move(speicher), optionen, log, sender_)
    , befehle_(geraet_, plan_, log, optionen.anrufTempo)
    , script_(std::move(script))
{
    if (!optionen_.vanishAt.empty())
        log_.beobachten(optionen_.vanishAt);
    // The callback captures this, so the object must stay where it was built.
    befehle_.leitungsEinstellungenSetzen([this] { return pty_.einstellungen(); });
}

void Simulator::laufen()
{
    struct sigaction sa{};
    sa.sa_handler = aufSignal;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // The signals stay blocked except inside ppoll, so none slips in between check and wait.
    sigset_t blockiert;
    sigemptyset(&blockiert);
    sigaddset(&blockiert, SIGINT);
    sigaddset(&blockiert, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &blockiert, nullptr);

    while (!signalEmpfangen && !befehle_.beendenVerlangt()) {
        warten(Uhr::now());
        const Zeitpunkt jetzt = Uhr::now();
        // This check sits between reading in warten and sending below, so an answer queued in this
        // turn never leaves.
        if (log_.beobachtetGesehen())
            verschwinden(jetzt);
        faelligesAusfuehren(jetzt);
        if (ptyOffen_)
            sender_.senden(pty_.master(), jetzt, leitungOffen_);
        auflegenWennVerlangt(jetzt);
    }
    log_.zeile(signalEmpfangen ? "stop on signal" : "stop on quit");
}

// A pulled plug: nothing more is sent, not even the answer to the message just received,
// and nothing is tidied up; the link stays behind, pointing nowhere.
void Simulator::verschwinden(Zeitpunkt jetzt)
{
    log_.meldung(jetzt, "vanish at " + optionen_.vanishAt);
    pty_.verwaisen();
    // _Exit runs no destructors, so the Pty destructor does not get to close anything here.
    std::_Exit(0);
}

void Simulator::warten(Zeitpunkt jetzt)
{
    // Sleeps until the earliest of the next byte, event or script line, but at most 100 ms. That
    // cap also paces the checks without a deadline of their own, such as the quiet-line check and
    // the hang-up.
    Zeitpunkt bis = jetzt + laengstesWarten;
    if (auto t = sender_.naechsteFaelligkeit())
        bis = std::min(bis, *t);
    if (auto t = plan_.naechstes())
        bis = std::min(bis, *t);
    if (naechsteScriptZeile_ < script_.size())
        bis = std::min(bis, start_ + script_[naechsteScriptZeile_].first);

    std::array<pollfd, 2> fds{};
    nfds_t anzahl = 0;
    int masterIndex = -1;
    int eingabeIndex = -1;
    if (ptyOffen_) {
        if (leitungOffen_ || jetzt >= naechsterVersuch_) {
            masterIndex = static_cast<int>(anzahl);
            fds[anzahl++] = {pty_.master(), POLLIN, 0};
        } else {
            bis = std::min(bis, naechsterVersuch_);
        }
    }
    if (eingabeOffen_) {
        eingabeIndex = static_cast<int>(anzahl);
        fds[anzahl++] = {STDIN_FILENO, POLLIN, 0};
    }
    sigset_t frei;
    ::sigprocmask(SIG_SETMASK, nullptr, &frei);
    sigdelset(&frei, SIGINT);
    sigdelset(&frei, SIGTERM);
    const timespec frist = alsTimespec(std::chrono::duration_cast<Mikros>(bis - jetzt));
    // On an interruption revents holds nothing usable; the loop condition then sees the signal
    // flag.
    if (::ppoll(fds.data(), anzahl, &frist, &frei) < 0)
        return;

    const Zeitpunkt danach = Uhr::now();
    if (masterIndex >= 0) {
        const short r = fds[static_cast<std::size_t>(masterIndex)].revents;
        const bool aufgelegt = r & (POLLHUP | POLLERR);
        // POLLIN together with a hang-up means the program opened, wrote and closed between two
        // looks. It still counts as an opening, so its bytes are read before the line is closed
        // again below.
        if (!leitungOffen_ && (!aufgelegt || (r & POLLIN))) {
            leitungOffen_ = true;
            log_.zeile(danach, "line opened");
        }
        // Reading comes before leitungZu, which resets leser_; the other way round, the last bytes
        // would land in a fresh reader after the close.
        if (r & POLLIN)
            leitungLesen(danach);
        if (aufgelegt)
            leitungZu(danach);
    }
    if (eingabeIndex >= 0 && fds[static_cast<std::size_t>(eingabeIndex)].revents)
        eingabeLesen(danach);
    if (auto verworfen = leser_.verwerfenWennStill(danach, stilleBisVerwerfen))
        log_.meldung(danach, *verworfen);
}

void Simulator::leitungLesen(Zeitpunkt jetzt)
{
    std::array<std::uint8_t, 512> puffer{};
    for (;;) {
        // The master does not block, so an empty buffer ends the loop through a failed read, just
        // as a hang-up does.
        const ssize_t n = ::read(pty_.master(), puffer.data(), puffer.size());
        if (n <= 0)
            return;
        const std::span<const std::uint8_t> empfangen(puffer.data(), static_cast<std::size_t>(n));
        log_.bytes(jetzt, "rx", empfangen);
        // One read may hold part of a message or several; leser_ keeps its state between calls.
        for (std::uint8_t b : empfangen) {
            auto ergebnis = leser_.byteEmpfangen(b, jetzt);
            if (ergebnis.problem)
                log_.meldung(jetzt, *ergebnis.problem);
            if (ergebnis.nachricht)
                geraet_.nachrichtEmpfangen(*ergebnis.nachricht, jetzt);
        }
    }
}

void Simulator::leitungZu(Zeitpunkt jetzt)
{
    // Set even when the line was already closed, so that a slave still missing is looked for every
    // 10 ms.
    naechsterVersuch_ = jetzt + wiederOeffnenPruefen;
    if (!leitungOffen_)
        return;
    leitungOffen_ = false;
    log_.zeile(jetzt, "line closed");
    // sender_ keeps its queue: while the line is closed, bytes falling due are logged as tx-lost
    // and removed.
    leser_.zuruecksetzen();
    geraet_.leitungGeschlossen();
}

void Simulator::eingabeLesen(Zeitpunkt jetzt)
{
    std::array<char, 1024> puffer{};
    const ssize_t n = ::read(STDIN_FILENO, puffer.data(), puffer.size());
    if (n <= 0) {
        // At end of input poll would report stdin as ready every time, so it is no longer watched.
        // A last line without a newline still runs.
        eingabeOffen_ = false;
        if (!eingabe_.empty())
            befehle_.ausfuehren(std::exchange(eingabe_, {}), jetzt);
        return;
    }
    eingabe_.append(puffer.data(), static_cast<std::size_t>(n));
    // Only complete lines run: "a\nb\nc" executes a and b and keeps c for the next read.
    for (auto ende = eingabe_.find('\n'); ende != std::string::npos; ende = eingabe_.find('\n')) {
        const std::string zeile = eingabe_.substr(0, ende);
        eingabe_.erase(0, ende + 1);
        befehle_.ausfuehren(zeile, jetzt);
    }
}

void Simulator::faelligesAusfuehren(Zeitpunkt jetzt)
{
    // After a delay several lines may be overdue; they all run now, in script order. plan_ is
    // asked afterwards, so events these lines add can still be picked up in this turn if due.
    while (naechsteScriptZeile_ < script_.size() && start_ + script_[naechsteScriptZeile_].first <= jetzt)
        befehle_.ausfuehren(script_[naechsteScriptZeile_++].second, jetzt);
    for (const Ereignis& e : plan_.faellige(jetzt))
        geraet_.ereignis(e, jetzt);
}

// Hangs up once enough requests are answered, the queue is empty and 200 ms have passed since the
// last write. A hangupAfter of 0 turns this off.
void Simulator::auflegenWennVerlangt(Zeitpunkt jetzt)
{
    // The last answer needs time to be read: closing the master flushes what the slave holds.
    if (!ptyOffen_ || optionen_.hangupAfter <= 0 || geraet_.beantworteteAnfragen() < optionen_.hangupAfter
        || !sender_.leer() || jetzt < sender_.letzteSchreibzeit() + nachLetzterAntwort)
        return;
    log_.meldung(jetzt, "hangup after " + std::to_string(optionen_.hangupAfter) + " requests");
    pty_.schliessen();
    // From now on the master is neither polled nor written to, while stdin, script and planned
    // events carry on.
    ptyOffen_ = false;
    leitungOffen_ = false;
}
