/*
 * Turns the command line into an Optionen object and holds the help text. optionenLesen walks the
 * arguments once: switches stand alone, while the other options take the next argument as their
 * value and pass it through a small parser where it needs checking. The first fault ends the walk
 * with a text to show, and options read up to then stay set, so the object is complete only when
 * nothing is returned.
 */
#include "Optionen.h"

#include <charconv>
#include <cstring>
#include <string_view>

// The defaults given for turnaround, tolerance and call scale repeat the initialisers in Optionen,
// so both places have to change together.
const char* const hilfeText =
    "usage: quarn-sim [options]\n"
    "  --link PATH            also make PATH a symlink to the pty slave\n"
    "  --log FILE             log to FILE instead of stderr\n"
    "  --script FILE          run timed commands (\"DELAY_MS command\" per line)\n"
    "  --image FILE           take the memory from a 1024-byte configuration file\n"
    "  --firmware X.YY        firmware level (default 2.00)\n"
    "  --ports 3|8            number of a/b ports (default 8)\n"
    "  --freischaltcode HEX8  diagnostic activation code (default 00000000)\n"
    "  --turnaround-ms N      pause before each answer (default 20)\n"
    "  --tolerance-ms N       slack allowed on the program's pacing (default 3)\n"
    "  --call-scale F         scale the pauses between a call's reports (default 1)\n"
    "  --fast                 send answers at once instead of at 9600 baud\n"
    "  --strict               drop messages that came faster than allowed\n"
    "  --silent               never answer\n"
    "  --split-ms N           pause N ms in the middle of every answer\n"
    "  --garbage N            send N random bytes before every answer\n"
    "  --bad-charge           charge block without its 0x15 code\n"
    "  --hangup-after N       close the pty after answering N requests\n"
    "  --vanish-at TEXT       end at once, unanswered and link left dangling, on the first\n"
    "                         message whose log text starts with TEXT\n"
    "  --version              print the version and end\n";

namespace {

// Milliseconds and scale factors: "nan", "inf" and values that would overflow the clock once
// turned into microseconds are refused.
constexpr double kGroessterWert = 1e6;

bool zahlLesen(std::string_view text, double& wert)
{
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // Comparisons with nan are false, so it fails the range test, and inf is above the limit. The
    // end check refuses trailing text such as "20ms". A refused number may already be in wert, so
    // callers have to go by the result.
    return fehler == std::errc{} && ende == text.data() + text.size() && wert >= 0 && wert <= kGroessterWert;
}

bool zahlLesen(std::string_view text, int& wert)
{
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // A number too large for int is reported through fehler, so no separate upper limit is needed
    // here.
    return fehler == std::errc{} && ende == text.data() + text.size() && wert >= 0;
}

bool firmwareLesen(std::string_view text, Optionen& o)
{
    const auto punkt = text.find('.');
    int haupt = 0;
    int neben = 0;
    // The part after the dot is a whole number, not a fraction: "1.5" gives 1 and 5, the same as
    // "1.05". Each part goes into one byte of the base block, hence the limit of 255. The options
    // are set only once both parts are good.
    if (punkt == std::string_view::npos || !zahlLesen(text.substr(0, punkt), haupt)
        || !zahlLesen(text.substr(punkt + 1), neben) || haupt > 255 || neben > 255)
        return false;
    o.firmwareHaupt = haupt;
    o.firmwareNeben = neben;
    return true;
}

bool codeLesen(std::string_view text, Optionen& o)
{
    if (text.size() != 8)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        // Two hex digits make one byte, in reading order: "12AB34CD" gives 0x12, 0xAB, 0x34, 0xCD.
        // The end check is needed because "1G" would otherwise pass as 1.
        const auto [ende, fehler] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2,
                                                    o.freischaltcode[i], 16);
        if (fehler != std::errc{} || ende != text.data() + 2 * i + 2)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> optionenLesen(int argc, char** argv, Optionen& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        auto schalter = [&](std::string_view n, bool& ziel) {
            if (name != n)
                return false;
            ziel = true;
            return true;
        };
        // Switches have to be tried before a value is fetched, or they would swallow the next
        // argument.
        if (schalter("--fast", o.fast) || schalter("--strict", o.strict)
            || schalter("--silent", o.silent) || schalter("--bad-charge", o.badCharge))
            continue;
        // Help comes back the same way as a fault and ends the reading at once.
        if (name == "--help" || name == "-h")
            return std::string(hilfeText);
        if (i + 1 >= argc)
            return "missing value for " + std::string(name);
        // The next argument is taken whatever it looks like: "--log --fast" logs to a file named
        // "--fast". If an option is repeated, the later value replaces the earlier one.
        const std::string_view wert = argv[++i];
        bool gut = true;
        int ports = 0;
        if (name == "--link")
            o.link = wert;
        else if (name == "--log")
            o.log = wert;
        else if (name == "--script")
            o.script = wert;
        else if (name == "--image")
            o.image = wert;
        else if (name == "--firmware")
            gut = firmwareLesen(wert, o);
        else if (name == "--ports") {
            // Parsed into a local first, because zahlLesen needs a plain int and anschluesse is an
            // optional.
            gut = zahlLesen(wert, ports) && (ports == 3 || ports == 8);
            o.anschluesse = ports;
        } else if (name == "--freischaltcode")
            gut = codeLesen(wert, o);
        else if (name == "--turnaround-ms")
            gut = zahlLesen(wert, o.turnaroundMs);
        else if (name == "--tolerance-ms")
            gut = zahlLesen(wert, o.toleranzMs);
        else if (name == "--call-scale")
            gut = zahlLesen(wert, o.anrufTempo);
        else if (name == "--split-ms")
            gut = zahlLesen(wert, o.splitMs);
        else if (name == "--garbage")
            gut = zahlLesen(wert, o.garbage);
        else if (name == "--hangup-after")
            gut = zahlLesen(wert, o.hangupAfter);
        else if (name == "--vanish-at") {
            o.vanishAt = wert;
            // An empty text means "never" in Optionen, so it is refused as an explicit value.
            gut = !wert.empty();
        }
        else
            return "unknown option " + std::string(name) + "\n" + hilfeText;
        if (!gut)
            return "bad value for " + std::string(name) + ": " + std::string(wert);
    }
    return std::nullopt;
}
