#pragma once

#include "Ablaufplan.h"
#include "Befehle.h"
#include "Geraet.h"
#include "Gruppen.h"
#include "Optionen.h"
#include "Pty.h"
#include "Sender.h"
#include "SimLog.h"

#include <string>
#include <utility>
#include <vector>

// One run of the simulator: a single-threaded loop over the line, stdin, the script and
// the planned call events, until SIGINT or SIGTERM.
class Simulator
{
public:
    Simulator(const Optionen& optionen, Geraetespeicher speicher, Pty& pty, SimLog& log, Zeitpunkt start,
              std::vector<std::pair<Mikros, std::string>> script);

    void laufen();

private:
    void warten(Zeitpunkt jetzt);
    void leitungLesen(Zeitpunkt jetzt);
    void leitungZu(Zeitpunkt jetzt);
    void eingabeLesen(Zeitpunkt jetzt);
    void faelligesAusfuehren(Zeitpunkt jetzt);
    void auflegenWennVerlangt(Zeitpunkt jetzt);
    [[noreturn]] void verschwinden(Zeitpunkt jetzt);

    const Optionen& optionen_;
    Pty& pty_;
    SimLog& log_;
    Zeitpunkt start_;
    Sender sender_;
    Geraet geraet_;
    Ablaufplan plan_;
    Befehle befehle_;
    GruppenLeser leser_;
    std::vector<std::pair<Mikros, std::string>> script_;
    std::size_t naechsteScriptZeile_ = 0;

    bool leitungOffen_ = false;   // the program has the slave open
    bool ptyOffen_ = true;        // false after --hangup-after
    Zeitpunkt naechsterVersuch_{}; // when to look for the slave again after a hang-up
    bool eingabeOffen_ = true;
    std::string eingabe_;
};
