#pragma once

#include "Ablaufplan.h"
#include "Anrufe.h"
#include "Geraet.h"
#include "SimLog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The commands that stand for what people do on the telephones, from stdin or a script.
class Befehle
{
public:
    Befehle(Geraet& geraet, Ablaufplan& plan, SimLog& log, double anrufTempo);

    void ausfuehren(const std::string& zeile, Zeitpunkt jetzt);
    bool beendenVerlangt() const { return beenden_; }
    // Where the command "line-settings" finds what the program set the line to.
    void leitungsEinstellungenSetzen(std::function<std::string()> quelle) { einstellungen_ = std::move(quelle); }

private:
    bool anruf(const std::vector<std::string>& w, Zeitpunkt jetzt);
    bool intern(const std::vector<std::string>& w, Zeitpunkt jetzt);
    bool einheiten(const std::vector<std::string>& w, Zeitpunkt jetzt);
    std::optional<int> nebenstelle(const std::string& text) const;

    Geraet& geraet_;
    Ablaufplan& plan_;
    SimLog& log_;
    Leitungen leitungen_;
    double anrufTempo_;
    bool beenden_ = false;
    std::function<std::string()> einstellungen_;
};

// A script holds "DELAY_MS command" per line, each delay counted from the line before;
// empty lines and lines starting with # are skipped. Returns the commands with their
// offsets from the start; on a fault, fehler names the line.
std::vector<std::pair<Mikros, std::string>> scriptLesen(const std::string& pfad, std::string& fehler);
