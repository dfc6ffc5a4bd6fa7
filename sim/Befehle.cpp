/*
 * Turns command lines into events on the schedule, either one line at a time or from a script that
 * gives each line a delay. A command is parsed completely before anything is planned, so a
 * malformed line leaves the schedule untouched. The handlers return false only for a line they
 * cannot read, which ausfuehren reports; a call that is well formed but finds no place is reported
 * by its handler and still counts as understood. Scripts are only split into times and command
 * texts here, and their commands are not checked until they are executed.
 */
#include "Befehle.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace {

std::vector<std::string> woerter(const std::string& zeile)
{
    std::istringstream s(zeile);
    std::vector<std::string> w;
    for (std::string wort; s >> wort;)
        w.push_back(wort);
    return w;
}

// A script line may wait at most a day: longer waits are typing errors, and far longer ones
// would overflow the clock.
constexpr double kLaengsteVerzoegerungMs = 24.0 * 3600 * 1000;

// Reads a whole word as a number that is not negative. "12x" fails because the end is not reached,
// "" and "+5" because from_chars takes neither, and a value too large for T through the error
// code.
template <typename T>
std::optional<T> zahl(const std::string& text)
{
    T wert{};
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc{} || ende != text.data() + text.size() || wert < 0)
        return std::nullopt;
    // from_chars takes "nan" and "inf" too; neither is a duration.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(wert))
            return std::nullopt;
    }
    return wert;
}

// The empty test is needed, since a search for a foreign character finds none in an empty text
// either.
bool nurZiffern(const std::string& text)
{
    return !text.empty() && text.size() <= 32
           && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

Befehle::Befehle(Geraet& geraet, Ablaufplan& plan, SimLog& log, double anrufTempo)
    : geraet_(geraet)
    , plan_(plan)
    , log_(log)
    , anrufTempo_(anrufTempo)
{
}

void Befehle::ausfuehren(const std::string& zeile, Zeitpunkt jetzt)
{
    const auto w = woerter(zeile);
    // Blank lines and comments end here, before the log, so they leave no trace in it.
    if (w.empty() || w[0].starts_with('#'))
        return;
    log_.zeile(jetzt, "cmd " + zeile);
    bool gut = false;
    if (w[0] == "call")
        gut = anruf(w, jetzt);
    else if (w[0] == "intern")
        gut = intern(w, jetzt);
    else if (w[0] == "units")
        gut = einheiten(w, jetzt);
    else if (w[0] == "line-settings" && w.size() == 1 && einstellungen_) {
        // Reached only when a callback for the settings is set; without one the command counts as
        // not understood.
        log_.meldung(jetzt, "line settings " + einstellungen_());
        gut = true;
    } else if (w[0] == "quit" && w.size() == 1)
        gut = beenden_ = true;
    if (!gut)
        log_.meldung(jetzt, "command not understood: " + zeile);
}

// Extensions are numbered from 21 but indexed from 0: with 3 ports, 21 to 23 are accepted and 23
// gives index 2.
std::optional<int> Befehle::nebenstelle(const std::string& text) const
{
    const auto nummer = zahl<int>(text);
    if (!nummer || *nummer < 21 || *nummer > 20 + geraet_.speicher().anschluesse())
        return std::nullopt;
    return *nummer - 21;
}

bool Befehle::anruf(const std::vector<std::string>& w, Zeitpunkt jetzt)
{
    if (w.size() < 3 || !nurZiffern(w[2]))
        return false;
    const auto e = nebenstelle(w[1]);
    if (!e)
        return false;
    AnrufAuftrag a;
    a.nebenstelle = *e;
    a.nummer = w[2];
    a.tempo = anrufTempo_;
    // Options may come in any order, and a repeated one overrides the earlier. An option that
    // lacks its value falls through to the last branch and rejects the line.
    for (std::size_t i = 3; i < w.size(); ++i) {
        if (w[i] == "via-int") {
            a.ziffernUeberInt = true;
        } else if (w[i] == "units" && i + 1 < w.size()) {
            const auto n = zahl<unsigned>(w[++i]);
            if (!n || *n > 1000)
                return false;
            a.einheiten = *n;
        } else if (w[i] == "talk" && i + 1 < w.size()) {
            const auto s = zahl<double>(w[++i]);
            if (!s || *s > 3600)
                return false;
            // Seconds to milliseconds, so 1.5 gives 1500; the limit of 3600 keeps the product well
            // within int.
            a.gespraechMs = static_cast<int>(*s * 1000);
        } else {
            return false;
        }
    }
    const Planung p = anrufPlanen(plan_, leitungen_, a, jetzt);
    log_.meldung(jetzt, p.gelungen ? p.text : "call rejected: " + p.text);
    if (p.gelungen && a.nummer.size() == 3 && a.nummer[0] == '3') {
        // Cannot throw: nurZiffern has passed the text and it is three characters long.
        const int code = std::stoi(a.nummer);
        if (code >= 301 && code <= 360) {
            // Codes 301 to 360 stand for entries 1 to 60, so 305 reads entry 5. This is for the
            // log only; the call is already planned with the digits as typed.
            const Kurzwahl& k = geraet_.speicher().kurzwahlen[static_cast<std::size_t>(code - 300)];
            // One bit per extension index: extension 23 has index 2 and is tested with mask 4.
            const bool erlaubt = k.kurzwahl & (1u << a.nebenstelle);
            log_.meldung(jetzt, "speed dial " + a.nummer + " -> " + (k.ziffern.empty() ? "(empty)" : k.ziffern)
                                    + (erlaubt ? "" : " (not enabled for this extension)"));
        }
    }
    return true;
}

bool Befehle::intern(const std::vector<std::string>& w, Zeitpunkt jetzt)
{
    // Either the two extensions alone or followed by "talk" and a value; the size decides whether
    // w[3] and w[4] may be read.
    if (w.size() != 3 && w.size() != 5)
        return false;
    const auto von = nebenstelle(w[1]);
    const auto zu = nebenstelle(w[2]);
    if (!von || !zu || *von == *zu)
        return false;
    InternAuftrag a{*von, *zu, 2000, anrufTempo_};
    if (w.size() == 5) {
        const auto s = zahl<double>(w[4]);
        if (w[3] != "talk" || !s || *s > 3600)
            return false;
        a.gespraechMs = static_cast<int>(*s * 1000);
    }
    const Planung p = internPlanen(plan_, leitungen_, a, jetzt);
    log_.meldung(jetzt, p.gelungen ? p.text : "internal call rejected: " + p.text);
    return true;
}

bool Befehle::einheiten(const std::vector<std::string>& w, Zeitpunkt jetzt)
{
    if (w.size() != 3)
        return false;
    const auto e = nebenstelle(w[1]);
    const auto n = zahl<unsigned>(w[2]);
    if (!e || !n || *n > 65535)
        return false;
    // Planned for now instead of applied directly, so the units take their turn behind events
    // already set for the same moment.
    plan_.planen(jetzt, einheitenErhoehen(*e, *n));
    return true;
}

// On an error the list is empty and fehler says why. An empty script gives an empty list too, and
// fehler is not cleared here, so the caller passes it in empty and tells the cases apart by it.
std::vector<std::pair<Mikros, std::string>> scriptLesen(const std::string& pfad, std::string& fehler)
{
    std::vector<std::pair<Mikros, std::string>> befehle;
    std::ifstream datei(pfad);
    if (!datei) {
        fehler = "cannot read script " + pfad;
        return befehle;
    }
    Mikros zeit{0};
    int nummer = 0;
    for (std::string zeile; std::getline(datei, zeile);) {
        // Skipped lines count as well, so the number in a message matches the file.
        ++nummer;
        const auto w = woerter(zeile);
        if (w.empty() || w[0].starts_with('#'))
            continue;
        const auto verzoegerung = zahl<double>(w[0]);
        if (!verzoegerung || *verzoegerung > kLaengsteVerzoegerungMs || w.size() < 2) {
            fehler = pfad + ":" + std::to_string(nummer) + ": expected \"DELAY_MS command\"";
            return {};
        }
        // Each delay counts from the line before: 100 and then 50 give times of 100 and 150 ms.
        zeit += millis(*verzoegerung);
        // The same blanks that separate the words above: a form feed or vertical tab after the
        // delay would otherwise leave no command to cut out.
        const char* const leer = " \t\n\v\f\r";
        // In " 250  call 21 110" the delay starts at 1, the blank after it is at 4 and the command
        // is cut from 6. The check for two words above guarantees that there is something to find.
        const auto nachVerzoegerung = zeile.find_first_of(leer, zeile.find_first_not_of(leer));
        befehle.emplace_back(zeit, zeile.substr(zeile.find_first_not_of(leer, nachVerzoegerung)));
    }
    return befehle;
}
