#pragma once

#include "Ablaufplan.h"
#include "Anrufe.h"
#include "Geraetespeicher.h"
#include "Gruppen.h"
#include "Optionen.h"
#include "Sender.h"
#include "SimLog.h"

#include <random>

// The telephone system's side of the conversation: answers read requests, takes writes
// into its memory, runs diagnostic mode and the calls it is told to simulate.
class Geraet
{
public:
    Geraet(Geraetespeicher speicher, const Optionen& optionen, SimLog& log, Sender& sender);

    void nachrichtEmpfangen(const Nachricht& nachricht, Zeitpunkt jetzt);
    void ereignis(const Ereignis& e, Zeitpunkt jetzt);

    // The line has been closed by the program: a configure transfer in progress is over.
    void leitungGeschlossen();

    int beantworteteAnfragen() const { return anfragen_; }
    bool diagnoseAn() const { return diagnose_; }
    Geraetespeicher& speicher() { return speicher_; }

private:
    void antworten(std::span<const std::uint8_t> nutzdaten, Zeitpunkt jetzt);
    void berichtSenden(const std::array<std::uint8_t, 4>& b, Zeitpunkt jetzt);

    bool lesen(std::span<const std::uint8_t> n, Zeitpunkt jetzt);
    bool schreiben(std::span<const std::uint8_t> n);
    bool diagnoseBefehl(std::span<const std::uint8_t> n, Zeitpunkt jetzt);

    void grundSchreiben(std::span<const std::uint8_t> n);
    void satzSchreiben(std::span<const std::uint8_t> n);
    void einheitenSchreiben(std::span<const std::uint8_t> n);
    void kurzwahlSchreiben(std::span<const std::uint8_t> n);

    Geraetespeicher speicher_;
    const Optionen& optionen_;
    SimLog& log_;
    Sender& sender_;
    std::mt19937 zufall_{0x51A7};
    bool diagnose_ = false;
    int naechsterSatz_ = -1; // record expected next in a configure transfer, -1 = none running
    int anfragen_ = 0;
};
