/*
 * Plays the device: it takes complete messages, changes its memory and queues answers at the
 * Sender. A message passes the pacing check and then three handlers in turn; the first to
 * recognise it ends the search, even if it rejects the content. Planned events enter separately
 * through ereignis and share the memory and the diagnostic mode. Writing the configuration is a
 * sequence tracked in naechsterSatz_: the base block opens it, records follow in extension order,
 * and the end message or a closed line ends it.
 */
#include "Geraet.h"

#include "Taktpruefung.h"

#include <algorithm>

namespace {

bool ist(std::span<const std::uint8_t> n, std::initializer_list<std::uint8_t> kopf, std::size_t laenge)
{
    return n.size() == laenge && std::equal(kopf.begin(), kopf.end(), n.begin());
}

std::string nebenstelle(int index)
{
    return std::to_string(21 + index);
}

std::string berichtText(const std::array<std::uint8_t, 4>& b)
{
    return "report kind " + std::to_string(b[0]) + ": " + std::to_string(b[1]) + " " + std::to_string(b[2])
           + " " + std::to_string(b[3]);
}

} // namespace

Geraet::Geraet(Geraetespeicher speicher, const Optionen& optionen, SimLog& log, Sender& sender)
    : speicher_(speicher)
    , optionen_(optionen)
    , log_(log)
    , sender_(sender)
{
}

void Geraet::nachrichtEmpfangen(const Nachricht& nachricht, Zeitpunkt jetzt)
{
    if (wirdGetaktetGesendet(nachricht)) {
        const auto verletzungen = taktVerletzungen(nachricht, speicher_.firmwareNummer(), optionen_.toleranzMs);
        for (const std::string& v : verletzungen)
            log_.meldung(jetzt, v);
        // Without strict a violation is only logged. A dropped message reaches no handler, so a
        // record lost here does not move naechsterSatz_ on, unlike one of the wrong length.
        if (!verletzungen.empty() && optionen_.strict) {
            log_.meldung(jetzt, "message dropped: came too fast");
            return;
        }
    }
    const std::span<const std::uint8_t> n = nachricht.nutzdaten;
    if (lesen(n, jetzt) || schreiben(n) || diagnoseBefehl(n, jetzt))
        return;
    log_.meldung(jetzt, "unknown message " + hex(n));
}

bool Geraet::lesen(std::span<const std::uint8_t> n, Zeitpunkt jetzt)
{
    if (n.size() == 3 && n[0] == 0x0A) {
        log_.meldung(jetzt, "read base");
        // The answer is built in a copy, so the marker in byte 0 does not get into the memory; the
        // two blocks below do the same.
        auto block = speicher_.grund;
        block[0] = 0x0A;
        antworten(block, jetzt);
    } else if (n.size() == 3 && n[0] == 0x08) {
        log_.meldung(jetzt, "read terminal");
        auto block = speicher_.endgeraet;
        block[0] = 0x08;
        antworten(block, jetzt);
    } else if (n.size() == 3 && n[0] == 0x06) {
        log_.meldung(jetzt, "read charge");
        auto block = speicher_.gebuehren;
        block[0] = optionen_.badCharge ? 0x00 : 0x15;
        antworten(block, jetzt);
    } else if (ist(n, {0x02, 0x02}, 3)) {
        log_.meldung(jetzt, "speed-dial open");
        antworten(std::array<std::uint8_t, 3>{0x02, 0x02, 0x00}, jetzt);
    } else if (ist(n, {0xCC, 0x06, 0x03}, 5)) {
        const int nummer = n[3];
        // Older firmware and numbers outside 1 to 60 get no answer; returning true keeps the
        // request from being logged as unknown.
        if (speicher_.firmwareNummer() < 200 || nummer < 1 || nummer > 60) {
            log_.meldung(jetzt, "read speed dial " + std::to_string(nummer) + " ignored");
            return true;
        }
        log_.meldung(jetzt, "read speed dial " + std::to_string(nummer));
        antworten(kurzwahlAntwort(nummer, speicher_.kurzwahlen[static_cast<std::size_t>(nummer)]), jetzt);
    } else {
        return false;
    }
    return true;
}

void Geraet::antworten(std::span<const std::uint8_t> nutzdaten, Zeitpunkt jetzt)
{
    // Counted before the silent check, so requests left unanswered count too.
    ++anfragen_;
    if (optionen_.silent) {
        log_.meldung(jetzt, "no answer (silent)");
        return;
    }
    std::vector<std::uint8_t> roh;
    std::uniform_int_distribution<int> bytewert(0, 255);
    for (int i = 0; i < optionen_.garbage; ++i)
        roh.push_back(static_cast<std::uint8_t>(bytewert(zufall_)));
    const auto gruppen = gruppenPacken(nutzdaten);
    roh.insert(roh.end(), gruppen.begin(), gruppen.end());

    const std::size_t anzahlGruppen = gruppen.size() / 4;
    // The split point lies after half of the groups, rounded down, or two bytes into a lone group.
    // Garbage in front shifts it: 3 garbage bytes and 5 groups give 3 + 5 / 2 * 4 = 11.
    const std::size_t mitte = static_cast<std::size_t>(optionen_.garbage)
                              + (anzahlGruppen >= 2 ? anzahlGruppen / 2 * 4 : 2);
    sender_.anhaengen(roh, jetzt + millis(optionen_.turnaroundMs), mitte, millis(optionen_.splitMs));
}

bool Geraet::schreiben(std::span<const std::uint8_t> n)
{
    if (n.empty())
        return false;
    switch (n[0]) {
    case 0x09:
        grundSchreiben(n);
        return true;
    case 0x07:
        satzSchreiben(n);
        return true;
    case 0x0C:
        log_.meldung("end of transfer" + std::string(naechsterSatz_ < 0 ? " (none running)" : ""));
        // From here records are ignored until the next base block.
        naechsterSatz_ = -1;
        return true;
    case 0x05:
        einheitenSchreiben(n);
        return true;
    case 0xCC:
        if (n.size() < 3 || n[1] != 0x05 || n[2] != 0x09)
            return false;
        kurzwahlSchreiben(n);
        return true;
    default:
        return false;
    }
}

void Geraet::grundSchreiben(std::span<const std::uint8_t> n)
{
    // The length check has to come before the fixed indexes below; a rejected block leaves a
    // running sequence as it is.
    if (n.size() != 107) {
        log_.meldung("write base rejected: " + std::to_string(n.size()) + " bytes");
        return;
    }
    // Port count and firmware describe the hardware; a write cannot change them.
    const auto behalten = std::array{speicher_.grund[2], speicher_.grund[4], speicher_.grund[5]};
    const bool abweichend = n[2] != behalten[0] || n[4] != behalten[1] || n[5] != behalten[2];
    std::copy(n.begin() + 1, n.end(), speicher_.grund.begin() + 1);
    speicher_.grund[2] = behalten[0];
    speicher_.grund[4] = behalten[1];
    speicher_.grund[5] = behalten[2];
    naechsterSatz_ = 0;
    log_.meldung(std::string("write base") + (abweichend ? " (ports and firmware kept)" : ""));
}

// Records carry no extension number: the count since the base block decides where each one goes.
void Geraet::satzSchreiben(std::span<const std::uint8_t> n)
{
    const int satzLaenge = speicher_.satzLaenge();
    // From 2.00 on the message carries record bytes 0 to 25, before that 0 to 20.
    const std::size_t erwartet = static_cast<std::size_t>(satzLaenge == 27 ? satzLaenge : satzLaenge - 2);
    if (naechsterSatz_ < 0) {
        log_.meldung("write record ignored: no base block before it");
        return;
    }
    if (naechsterSatz_ >= speicher_.anschluesse()) {
        log_.meldung("write record ignored: more records than extensions");
        return;
    }
    if (n.size() != erwartet) {
        log_.meldung("write record " + nebenstelle(naechsterSatz_) + " rejected: " + std::to_string(n.size())
                     + " bytes, expected " + std::to_string(erwartet));
        // Counts the rejected record too, so the ones after it still reach their own extensions:
        // if the second is bad, the third still goes to index 2.
        ++naechsterSatz_;
        return;
    }
    auto satz = speicher_.satz(naechsterSatz_);
    // Unlike the base block, the record is shifted by one: n[1] becomes record byte 0.
    std::copy(n.begin() + 1, n.end(), satz.begin());
    log_.meldung("write record " + nebenstelle(naechsterSatz_));
    ++naechsterSatz_;
}

void Geraet::einheitenSchreiben(std::span<const std::uint8_t> n)
{
    const std::size_t erwartet = speicher_.firmwareNummer() >= 200 ? 17 : 129;
    if (n.size() != erwartet) {
        log_.meldung("write charge units rejected: " + std::to_string(n.size()) + " bytes, expected "
                     + std::to_string(erwartet));
        return;
    }
    std::copy(n.begin() + 1, n.end(), speicher_.gebuehren.begin() + 1);
    log_.meldung("write charge units");
}

void Geraet::kurzwahlSchreiben(std::span<const std::uint8_t> n)
{
    std::string fehler;
    // The content is checked before the firmware, so a malformed message is rejected as such on
    // old firmware too. s is used only when fehler stays empty.
    const KurzwahlSchreiben s = kurzwahlSchreibenLesen(n, fehler);
    if (!fehler.empty()) {
        log_.meldung("write speed dial rejected: " + fehler);
        return;
    }
    if (speicher_.firmwareNummer() < 200) {
        log_.meldung("write speed dial " + std::to_string(s.nummer) + " ignored: firmware has no speed dials");
        return;
    }
    speicher_.kurzwahlen[static_cast<std::size_t>(s.nummer)] = s.eintrag;
    log_.meldung("write speed dial " + std::to_string(s.nummer) + " " + s.eintrag.ziffern);
}

bool Geraet::diagnoseBefehl(std::span<const std::uint8_t> n, Zeitpunkt jetzt)
{
    if (n.size() != 6 || n[0] != 0xDD)
        return false;
    switch (n[1]) {
    case 0x00:
        if (std::equal(optionen_.freischaltcode.begin(), optionen_.freischaltcode.end(), n.begin() + 2)) {
            diagnose_ = true;
            log_.meldung(jetzt, "diag on");
        } else {
            log_.meldung(jetzt, "diag on rejected: wrong code " + hex(n.subspan(2)));
        }
        return true;
    case 0x01:
        diagnose_ = false;
        log_.meldung(jetzt, "diag off");
        return true;
    case 0x03: {
        // Nothing is stored: the command only sends back a ringing report. The index is checked
        // before the mode, and any value but 1 in n[4] means off.
        const int e = n[2];
        const bool an = n[4] == 1;
        if (e >= speicher_.anschluesse()) {
            log_.meldung(jetzt, "ring ignored: no extension index " + std::to_string(e));
        } else if (!diagnose_) {
            log_.meldung(jetzt, "ring " + nebenstelle(e) + " ignored: diagnostic mode off");
        } else {
            log_.meldung(jetzt, "ring " + nebenstelle(e) + (an ? " on" : " off"));
            berichtSenden({Bericht::klingeln, static_cast<std::uint8_t>(e), 0, static_cast<std::uint8_t>(an ? 1 : 0)},
                          jetzt);
        }
        return true;
    }
    default:
        return false;
    }
}

void Geraet::ereignis(const Ereignis& e, Zeitpunkt jetzt)
{
    switch (e.art) {
    case Ereignis::Art::Bericht:
        berichtSenden(e.bericht, jetzt);
        break;
    case Ereignis::Art::Einheiten:
        // Units count whether or not the diagnostic mode is on; only reports depend on it.
        speicher_.einheitenErhoehen(e.nebenstelle, e.einheiten);
        log_.meldung(jetzt, "units " + nebenstelle(e.nebenstelle) + " +" + std::to_string(e.einheiten) + " = "
                                + std::to_string(speicher_.einheiten(e.nebenstelle)));
        break;
    }
}

void Geraet::berichtSenden(const std::array<std::uint8_t, 4>& b, Zeitpunkt jetzt)
{
    // Reports are dropped, not kept for later, while the mode is off.
    if (!diagnose_) {
        log_.meldung(jetzt, berichtText(b) + " (not sent: diagnostic mode off)");
        return;
    }
    log_.meldung(jetzt, berichtText(b));
    // The two groups are laid out by hand, with 0x03 and 0x83 as their count bytes; the payload is
    // 0xDD, kind, p1, p2, p3 and 0. Since this does not go through antworten, the options for
    // silence, garbage and turnaround do not apply to reports.
    const std::array<std::uint8_t, 8> satz{0x03, 0xDD, b[0], b[1], 0x83, b[2], b[3], 0x00};
    sender_.anhaengen(satz, jetzt);
}

void Geraet::leitungGeschlossen()
{
    // A transfer cut off by closing the line is not resumed: records need a new base block. Memory
    // and diagnostic mode stay.
    naechsterSatz_ = -1;
}
