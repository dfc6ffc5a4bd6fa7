/*
 * Turns a call order into a timeline of events before the call runs. Both planners compute the key
 * moments from the scaled pauses and the talk time, then reserve a link or line, and only then
 * write to the plan, so a refused call leaves no events behind. Calls that may overlap must share
 * one Leitungen object.
 */
#include "Anrufe.h"

namespace {

// The pauses between a call's reports, roughly as people dial and the exchange answers.
struct Takte
{
    explicit Takte(double tempo)
        : abhebenBisInt(millis(300 * tempo))
        , intBisErsteZiffer(millis(400 * tempo))
        , zwischenZiffern(millis(150 * tempo))
        , letzteZifferBisAmt(millis(600 * tempo))
        , amtBisIntFrei(millis(300 * tempo))
        , auflegen(millis(300 * tempo))
        , klingelDauer(millis(1500 * tempo))
    {
    }
    Mikros abhebenBisInt, intBisErsteZiffer, zwischenZiffern, letzteZifferBisAmt, amtBisIntFrei, auflegen,
        klingelDauer;
};

std::uint8_t zifferCode(char c)
{
    // Zero is reported as 10, the other digits as themselves; callers must pass digits only.
    return c == '0' ? 10 : static_cast<std::uint8_t>(c - '0');
}

std::string nebenstellenName(int index)
{
    return std::to_string(21 + index);
}

} // namespace

// Each entry of freiAb holds just the end of its latest booking, so a gap before that booking is
// not found. If neither entry is free, nothing changes.
int Leitungen::belegen(std::array<Zeitpunkt, 2>& freiAb, Zeitpunkt von, Zeitpunkt bis)
{
    for (int i = 0; i < 2; ++i) {
        // Equality counts as free: a call may take a line at the very moment another gives it up.
        if (freiAb[static_cast<std::size_t>(i)] <= von) {
            freiAb[static_cast<std::size_t>(i)] = bis;
            return i;
        }
    }
    return -1;
}

int Leitungen::intBelegen(Zeitpunkt von, Zeitpunkt bis)
{
    return belegen(intFreiAb_, von, bis);
}

int Leitungen::amtBelegen(Zeitpunkt von, Zeitpunkt bis)
{
    return belegen(amtFreiAb_, von, bis);
}

Planung anrufPlanen(Ablaufplan& plan, Leitungen& leitungen, const AnrufAuftrag& a, Zeitpunkt start)
{
    // Also keeps size() - 1 below from wrapping around.
    if (a.nummer.empty())
        return {false, "no number to dial"};
    const auto [abhebenBisInt, intBisErsteZiffer, zwischenZiffern, letzteZifferBisAmt, amtBisIntFrei, auflegen,
                klingelDauer] = Takte(a.tempo);
    const auto e = static_cast<std::uint8_t>(a.nebenstelle);
    const Zeitpunkt intBelegt = start + abhebenBisInt;
    // n digits have n - 1 pauses between them. At tempo 1, with number 123 and 2000 ms of talk,
    // the link is taken at 300 ms, the last digit falls at 1000, the exchange line follows at
    // 1600, and the two are freed at 1900 and 3900.
    const Zeitpunkt letzteZiffer = intBelegt + intBisErsteZiffer
                                   + zwischenZiffern * static_cast<int>(a.nummer.size() - 1);
    const Zeitpunkt amtBelegt = letzteZiffer + letzteZifferBisAmt;
    const Zeitpunkt intFrei = amtBelegt + amtBisIntFrei;
    const Zeitpunkt amtFrei = intFrei + millis(a.gespraechMs);

    // Books on a copy, since a call may get a link but no exchange line; leitungen is overwritten
    // only when both succeed.
    Leitungen probe = leitungen;
    const int link = probe.intBelegen(intBelegt, intFrei);
    const int amt = probe.amtBelegen(amtBelegt, amtFrei);
    if (link < 0 || amt < 0)
        return {false, link < 0 ? "no internal link free" : "no exchange line free"};
    leitungen = probe;

    const auto intRes = static_cast<std::uint8_t>(Bericht::int1 + link);
    const auto amtRes = static_cast<std::uint8_t>(Bericht::amt1 + amt);
    plan.planen(start, bericht(Bericht::abheben, e, 0, 1));
    plan.planen(intBelegt, bericht(Bericht::belegung, intRes, e, 1));
    Zeitpunkt t = intBelegt + intBisErsteZiffer;
    for (char c : a.nummer) {
        plan.planen(t, a.ziffernUeberInt ? bericht(Bericht::zifferInt, static_cast<std::uint8_t>(link), 0, zifferCode(c))
                                         : bericht(Bericht::ziffer, e, 0, zifferCode(c)));
        t += zwischenZiffern;
    }
    plan.planen(amtBelegt, bericht(Bericht::belegung, amtRes, e, 1));
    // From here the talk runs on the exchange line alone. Its units are spread evenly: 3 units in
    // 2000 ms fall 500, 1000 and 1500 ms after this moment, none at either end.
    plan.planen(intFrei, bericht(Bericht::belegung, intRes, e, 0));
    // The exchange sends its charge pulses while the call lasts.
    for (unsigned i = 1; i <= a.einheiten; ++i)
        plan.planen(intFrei + millis(a.gespraechMs) * i / (a.einheiten + 1), einheitenErhoehen(a.nebenstelle, 1));
    plan.planen(amtFrei, bericht(Bericht::belegung, amtRes, e, 0));
    plan.planen(amtFrei + auflegen, bericht(Bericht::abheben, e, 0, 0));

    return {true, "call " + nebenstellenName(a.nebenstelle) + " " + a.nummer + " (Int" + std::to_string(link + 1)
                      + ", Amt" + std::to_string(amt + 1) + ", " + std::to_string(a.einheiten) + " units, "
                      + std::to_string(a.gespraechMs) + " ms)"};
}

Planung internPlanen(Ablaufplan& plan, Leitungen& leitungen, const InternAuftrag& a, Zeitpunkt start)
{
    const auto [abhebenBisInt, intBisErsteZiffer, zwischenZiffern, letzteZifferBisAmt, amtBisIntFrei, auflegen,
                klingelDauer] = Takte(a.tempo);
    const auto von = static_cast<std::uint8_t>(a.von);
    const auto zu = static_cast<std::uint8_t>(a.zu);
    const std::string gewaehlt = nebenstellenName(a.zu);
    const Zeitpunkt intBelegt = start + abhebenBisInt;
    // Indexes 0 to 7 are dialled as the two digits of 21 to 28, hence two pauses: the ringing
    // starts one pause after the second digit.
    const Zeitpunkt klingeln = intBelegt + intBisErsteZiffer + zwischenZiffern * 2;
    const Zeitpunkt abgehoben = klingeln + klingelDauer;
    const Zeitpunkt ende = abgehoben + millis(a.gespraechMs);

    // One resource is all that is needed, so no trial copy is. It stays taken until the caller
    // hangs up, after the called side.
    const int link = leitungen.intBelegen(intBelegt, ende + auflegen);
    if (link < 0)
        return {false, "no internal link free"};
    const auto intRes = static_cast<std::uint8_t>(Bericht::int1 + link);

    plan.planen(start, bericht(Bericht::abheben, von, 0, 1));
    plan.planen(intBelegt, bericht(Bericht::belegung, intRes, von, 1));
    Zeitpunkt t = intBelegt + intBisErsteZiffer;
    for (char c : gewaehlt) {
        plan.planen(t, bericht(Bericht::ziffer, von, 0, zifferCode(c)));
        t += zwischenZiffern;
    }
    plan.planen(klingeln, bericht(Bericht::klingeln, zu, 0, 1));
    // Same moment as the lift below; the plan keeps insertion order, so the ringing ends first.
    plan.planen(abgehoben, bericht(Bericht::klingeln, zu, 0, 0));
    plan.planen(abgehoben, bericht(Bericht::abheben, zu, 0, 1));
    plan.planen(ende, bericht(Bericht::abheben, zu, 0, 0));
    plan.planen(ende + auflegen, bericht(Bericht::belegung, intRes, von, 0));
    plan.planen(ende + auflegen, bericht(Bericht::abheben, von, 0, 0));
    return {true, "internal call " + nebenstellenName(a.von) + " -> " + gewaehlt + " (Int" + std::to_string(link + 1)
                      + ", " + std::to_string(a.gespraechMs) + " ms)"};
}
