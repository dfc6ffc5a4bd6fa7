/*
 * Prepares one simulator run: options, device memory and script first, then the log and the pty,
 * and finally the loop. Log and pty are created before the simulator because it keeps references
 * to both. Unusable options, configuration, script or log end the program with status 2, a pty
 * that cannot be opened with 1.
 */
#include "Befehle.h"
#include "Geraetespeicher.h"
#include "Optionen.h"
#include "Pty.h"
#include "SimLog.h"
#include "Simulator.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

bool speicherAufbauen(const Optionen& o, Geraetespeicher& speicher, std::string& fehler)
{
    // The sample system is the base, with firmware 2 and 8 ports unless the options say otherwise.
    // An image is laid over it, and options given explicitly are written last so that they win
    // over the image.
    speicher = beispielAnlage(o.firmwareHaupt.value_or(2), o.firmwareNeben, o.anschluesse.value_or(8));
    if (!o.image.empty()) {
        std::ifstream datei(o.image, std::ios::binary);
        const std::vector<std::uint8_t> abbild{std::istreambuf_iterator<char>(datei), {}};
        // The size has to be checked before the span below is built, as its fixed length demands
        // exactly that many bytes.
        if (!datei.is_open() || abbild.size() != Geraetespeicher::abbildGroesse) {
            fehler = o.image + " is not a 1024-byte configuration file";
            return false;
        }
        speicher.abbildUebernehmen(std::span<const std::uint8_t, Geraetespeicher::abbildGroesse>(abbild.data(),
                                                                                                 abbild.size()));
        if (o.firmwareHaupt) {
            speicher.grund[4] = static_cast<std::uint8_t>(*o.firmwareHaupt);
            speicher.grund[5] = static_cast<std::uint8_t>(o.firmwareNeben);
        }
        if (o.anschluesse)
            speicher.grund[2] = static_cast<std::uint8_t>(*o.anschluesse);
    }
    return true;
}

long long echtzeitMillis()
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

} // namespace

int main(int argc, char** argv)
{
    // Both clocks are read back to back: realtime_ms plus a line's stamp gives that line's
    // wall-clock time.
    const Zeitpunkt start = Uhr::now();
    const long long echtzeit = echtzeitMillis();

    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("quarn-sim %s\n", QUARN_SIM_VERSION);
        return 0;
    }
    Optionen optionen;
    if (auto fehler = optionenLesen(argc, argv, optionen)) {
        std::fprintf(stderr, "quarn-sim: %s\n", fehler->c_str());
        return 2;
    }
    std::string fehler;
    Geraetespeicher speicher;
    std::vector<std::pair<Mikros, std::string>> script;
    // The comma expression loads the script and then judges by fehler alone, so an empty script is
    // no error.
    if (!speicherAufbauen(optionen, speicher, fehler)
        || (!optionen.script.empty() && (script = scriptLesen(optionen.script, fehler), !fehler.empty()))) {
        std::fprintf(stderr, "quarn-sim: %s\n", fehler.c_str());
        return 2;
    }

    SimLog log(start);
    if (!optionen.log.empty() && !log.oeffnen(optionen.log)) {
        std::fprintf(stderr, "quarn-sim: cannot write log %s\n", optionen.log.c_str());
        return 2;
    }
    Pty pty;
    if (fehler = pty.oeffnen(optionen.link); !fehler.empty()) {
        std::fprintf(stderr, "quarn-sim: %s\n", fehler.c_str());
        return 1;
    }
    char kopf[160];
    std::snprintf(kopf, sizeof kopf, "start realtime_ms=%lld firmware=%d.%02d ports=%d pty=", echtzeit,
                  speicher.grund[4], speicher.grund[5], speicher.anschluesse());
    log.zeile(start, kopf + pty.slavePfad());
    std::printf("%s\n", pty.slavePfad().c_str());
    // Into a pipe, stdout is fully buffered; without the flush a caller waiting for the path would
    // not get it while the loop runs.
    std::fflush(stdout);

    Simulator(optionen, std::move(speicher), pty, log, start, std::move(script)).laufen();
    return 0;
}
