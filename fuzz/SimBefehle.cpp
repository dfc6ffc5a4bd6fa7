// The simulator's command lines: the commands it reads from stdin, the same text as a
// timed script file, and as its program options. The calls they plan are played out
// against the device.

#include "Eingabe.h"
#include "Befehle.h"
#include "Geraet.h"
#include "Optionen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// The script file of this process, removed again when it ends.
const std::string& Skriptdatei()
{
    static const struct Datei
    {
        std::string pfad = "/tmp/winquarn-fuzz-skript-" + std::to_string(::getpid());
        ~Datei() { std::remove(pfad.c_str()); }
    } datei;
    return datei.pfad;
}

void OptionenPruefen(const std::string& text)
{
    std::vector<std::string> woerter{"quarn-sim"};
    std::istringstream s(text);
    for (std::string w; s >> w;)
        woerter.push_back(w);
    std::vector<char*> argv;
    for (std::string& w : woerter)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    Optionen o;
    if (optionenLesen(int(woerter.size()), argv.data(), o))
        return;
    // Accepted values are usable as the simulator uses them: as pauses on its clock.
    for (double ms : {o.turnaroundMs, o.toleranzMs, o.anrufTempo}) {
        FUZZ_PRUEFEN(std::isfinite(ms) && ms >= 0);
        (void)millis(ms);
    }
    FUZZ_PRUEFEN(o.splitMs >= 0 && o.garbage >= 0 && o.hangupAfter >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::Eingabe eingabe(daten, groesse);
    const bool klein = eingabe.Bool();
    const std::string text = eingabe.Alles();

    const Zeitpunkt start{};
    static SimLog log(start);
    static const bool offen = log.oeffnen("/dev/null");
    (void)offen;
    Optionen optionen;
    optionen.fast = true;
    Sender sender(log, true);
    Geraet geraet(beispielAnlage(2, 0, klein ? 3 : 8), optionen, log, sender);
    // Diagnostic mode on, so that the reports of the planned calls are built and sent.
    const std::vector<std::uint8_t> ein{0x03, 0xDD, 0x00, 0x00, 0x83, 0x00, 0x00, 0x00};
    GruppenLeser leser;
    for (std::uint8_t b : ein)
        if (auto e = leser.byteEmpfangen(b, start); e.nachricht)
            geraet.nachrichtEmpfangen(*e.nachricht, start);
    FUZZ_PRUEFEN(geraet.diagnoseAn());

    Ablaufplan plan;
    Befehle befehle(geraet, plan, log, 0.2);
    std::istringstream zeilen(text);
    Zeitpunkt jetzt = start;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        befehle.ausfuehren(zeile, jetzt);
        jetzt += Mikros(1000);
    }
    // Play the planned calls out; every event names an existing extension.
    const int anschluesse = geraet.speicher().anschluesse();
    for (const Ereignis& e : plan.faellige(jetzt + std::chrono::hours(24 * 365))) {
        if (e.art == Ereignis::Art::Einheiten)
            FUZZ_PRUEFEN(e.nebenstelle >= 0 && e.nebenstelle < anschluesse);
        else
            FUZZ_PRUEFEN(e.bericht[0] >= Bericht::belegung && e.bericht[0] <= Bericht::zifferInt);
        geraet.ereignis(e, jetzt);
    }
    FUZZ_PRUEFEN(!plan.naechstes());

    {
        std::ofstream datei(Skriptdatei(), std::ios::binary | std::ios::trunc);
        datei << text;
    }
    std::string fehler;
    const auto skript = scriptLesen(Skriptdatei(), fehler);
    FUZZ_PRUEFEN(fehler.empty() || skript.empty());
    Mikros vorher{0};
    for (const auto& [zeit, befehl] : skript) {
        FUZZ_PRUEFEN(zeit >= vorher);
        FUZZ_PRUEFEN(!befehl.empty());
        vorher = zeit;
    }

    OptionenPruefen(text);
    return 0;
}
