/*
 * Turns requests from outside the window into jobs on the line's queue and reports the end of each
 * through a callback. Einreihen files the callback in wartend_ until the job starts, so that a job
 * refused or dropped at the program's end is still answered. A started job connects to its
 * sequence's signals, sets it going and reports once the line is free again or the sequence says
 * it is done; the transfer of a configuration is a coroutine that awaits its sequence instead.
 * offen_ counts jobs from queueing to report, whichever way they end.
 */
#include "Anlagenauftraege.h"

#include "link/BefristeteVerbindung.h"
#include "link/KonfigurierSequenz.h"
#include "link/KonfigurierVorgaben.h"
#include "link/KurzwahlEintrag.h"
#include "link/KurzwahlSequenz.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Uebertragung.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsPruefung.h"
#include "resources/Meldungen.h"

#include <array>
#include <utility>

namespace {

// The speed dial sequence marks a number that differs from the stored one; the caller
// wants the device's own. A marked stored number means the device holds none.
QString GeraeteRufnummer(const QString& anzeige, const QString& gespeichert)
{
    // With "123" stored, "123" comes back unchanged, "<456>" gives "456", and "<123>" gives an
    // empty string because the device holds no number.
    if (!anzeige.startsWith(u'<') || !anzeige.endsWith(u'>'))
        return anzeige;
    const QString innen = anzeige.mid(1, anzeige.size() - 2);
    return innen == gespeichert ? QString() : innen;
}

} // namespace

// The file's configuration goes out as it is: no page has pending edits, and the charge
// counters stay the device's. The password is checked before the job is queued.
struct Anlagenauftraege::Vorgaben : KonfigurierVorgaben
{
    void PasswortPruefen(Bescheid bescheid) override { bescheid(Freigabe::Weiter); }
    void ParameterUebernehmen() override {}
    bool EinheitenUebertragen() const override { return false; }
};

// The sequence is handed *vorgaben_, so vorgaben_ must stay declared before konfigurieren_ in the
// class: members are built in that order and destroyed in reverse.
Anlagenauftraege::Anlagenauftraege(const Teile& teile, QObject* parent)
    : QObject(parent), t_(teile), vorgaben_(std::make_unique<Vorgaben>()),
      konfigurieren_(std::make_unique<KonfigurierSequenz>(t_.fuehrung, t_.uebertragung, t_.abbild, t_.anzeige,
                                                          *vorgaben_))
{
    // Every complete read counts, the window's own as well.
    connect(&t_.lesen, &LeseSequenz::lesenAbgeschlossen, this, [this] { letztesLesen_ = QDateTime::currentDateTime(); });
    // The program ends: the queue is emptied, and whoever waits for a job of it is told.
    connect(&t_.fuehrung, &Leitungsfuehrung::endet, this, [this] {
        // The exchange empties wartend_ before the first callback runs, so a callback that queues
        // another job cannot change the map being walked.
        for (auto& [nummer, verworfen] : std::exchange(wartend_, {}))
            verworfen({Ausgang::KeineAntwort, Meldung(MeldungProgrammEndet)});
    });
}

void Anlagenauftraege::Einreihen(std::function<Ablauf()> start, std::function<void(const Auftragsende&)> verworfen)
{
    // The number is only a key that lets the job find its own callback again; it says nothing
    // about the order in the queue.
    const int nummer = naechsterAuftrag_++;
    // Filed before the job is handed over, because the job's start looks the entry up with at(),
    // which throws when it is missing.
    wartend_.emplace(nummer, std::move(verworfen));
    const bool eingereiht = t_.fuehrung.Einreihen({this, [this, nummer, start = std::move(start)] {
        // From here the job counts as started: with its entry gone, the program's end no longer
        // reports it, and its own code must report exactly once.
        auto verworfen = std::move(wartend_.at(nummer));
        wartend_.erase(nummer);
        // A port that does not open is said at once, as without the window, instead of
        // after the time-out of a request nobody can hear.
        if (t_.leitungBereit)
            if (const std::optional<Auftragsende> fehlt = t_.leitungBereit()) {
                verworfen(*fehlt);
                return Ablauf();
            }
        return start();
    }});
    if (!eingereiht) {
        // A refused job never starts, so its entry is taken out here and told at once; left in the
        // map it would be told again at the program's end.
        auto verworfenNun = std::move(wartend_.at(nummer));
        wartend_.erase(nummer);
        verworfenNun({Ausgang::KeineAntwort, Meldung(MeldungProgrammEndet)});
    }
}

// Defined here because the header only declares Vorgaben and KonfigurierSequenz, and unique_ptr
// needs the complete types to delete them.
Anlagenauftraege::~Anlagenauftraege() = default;

Anlagenauftraege::Fertig Anlagenauftraege::Zaehlen(Fertig fertig)
{
    // Counted when the job is queued. The wrapped callback takes the count back before it calls
    // fertig, so that Beschaeftigt() no longer includes this job when the receiver asks. Lesen and
    // Einspielen pass the same wrapper for success, failure and discarding, which keeps the count
    // balanced.
    ++offen_;
    return [this, fertig = std::move(fertig)](const Auftragsende& ende) {
        --offen_;
        fertig(ende);
    };
}

void Anlagenauftraege::NachFreigabe(const QObject* sequenz, std::function<void()> weiter)
{
    // The handler has to disconnect itself, but its connection exists only after connect returns;
    // the shared pointer lets it reach the value assigned later.
    auto verbindung = std::make_shared<QMetaObject::Connection>();
    *verbindung = connect(&t_.fuehrung, &Leitungsfuehrung::frei, this, [this, sequenz, verbindung, weiter] {
        if (t_.fuehrung.BelegtVon(sequenz))
            return;
        // Disconnected before weiter runs, or the next time the line becomes free would report the
        // same job again.
        disconnect(*verbindung);
        weiter();
    });
}

Auftragsende Anlagenauftraege::KeineAntwort() const
{
    return {Ausgang::KeineAntwort, Meldung(MeldungKommunikationsfehler, t_.fuehrung.Anschluss().PortName())};
}

void Anlagenauftraege::Lesen(Fertig fertig)
{
    fertig = Zaehlen(std::move(fertig));
    LeseSequenz* lesen = &t_.lesen;
    Einreihen([this, lesen, fertig] {
        // The flags are shared because this start function returns while the read may still be
        // running; plain locals would be gone when the signals arrive.
        auto abgeschlossen = std::make_shared<bool>(false);
        auto grundGelesen = std::make_shared<bool>(false);
        const auto a = connect(lesen, &LeseSequenz::lesenAbgeschlossen, this, [abgeschlossen] { *abgeschlossen = true; });
        const auto g = connect(lesen, &LeseSequenz::grundkonfigurationGelesen, this, [grundGelesen] { *grundGelesen = true; });
        lesen->GrundkonfigurationAnfordern();
        const auto ende = [this, a, g, abgeschlossen, grundGelesen, fertig] {
            disconnect(a);
            disconnect(g);
            if (*abgeschlossen)
                fertig({});
            else if (*grundGelesen && t_.abbild.FirmwareNummer() < FirmwareMindestens)
                fertig({Ausgang::KeineAntwort, Meldung(MeldungFirmwareZuAlt)});
            else
                fertig(KeineAntwort());
        };
        // If the request leaves the line without this sequence on it, there is no release to wait
        // for, and the end is worked out at once from the flags.
        if (!t_.fuehrung.BelegtVon(lesen))
            ende();
        else
            NachFreigabe(lesen, ende);
        return Ablauf();
    }, fertig);
}

void Anlagenauftraege::Kurzwahlen(KurzwahlenFertig fertig)
{
    // A firmware number of 0 means that nothing has been read yet. The full read then runs as a
    // job of its own, and the speed dials are queued as a second one after it succeeds.
    if (t_.abbild.FirmwareNummer() > 0)
        return KurzwahlenLesen(std::move(fertig));
    Lesen([this, fertig](const Auftragsende& ende) {
        if (!ende.Erfolg())
            return fertig(ende, {});
        KurzwahlenLesen(fertig);
    });
}

void Anlagenauftraege::KurzwahlenLesen(KurzwahlenFertig fertig)
{
    // Too old a firmware is answered before anything is queued or counted, so fertig runs inside
    // this call.
    if (t_.abbild.FirmwareNummer() < FirmwareErweitert)
        return fertig({Ausgang::KeineAntwort, Meldung(MeldungKurzwahlNichtVerfuegbar)}, {});
    ++offen_;
    KurzwahlSequenz* sequenz = &t_.kurzwahlen;
    // Zaehlen does not fit the callback with a list, so the count is kept by hand: this path and
    // ende below each lower it once, and only one of them runs.
    const auto verworfen = [this, fertig](const Auftragsende& ende) {
        --offen_;
        fertig(ende, {});
    };
    Einreihen([this, sequenz, fertig] {
        auto zeilen = std::make_shared<QList<KurzwahlZeile>>();
        // Shared because ende must cut both connections, and the second one is made with ende
        // itself.
        auto verbindungen = std::make_shared<std::array<QMetaObject::Connection, 2>>();
        (*verbindungen)[0] = connect(sequenz, &KurzwahlSequenz::eintragGelesen, this,
                               [this, zeilen](int nummer, const QString& rufnummer, quint32 attribute, const QString&) {
                                   const KurzwahlAttribute a = KurzwahlAttribute::AusWort(attribute);
                                   KurzwahlZeile z;
                                   // The sequence counts from 1 to 60, the user dials 301 to 360:
                                   // entry 5 becomes 305.
                                   z.nr = 300 + nummer;
                                   z.gespeichert = t_.gespeicherteRufnummer(nummer);
                                   z.rufnummer = GeraeteRufnummer(rufnummer, z.gespeichert);
                                   z.kurzwahl = NebenstellenAusMaske(a.Kurzwahl);
                                   z.babyruf = NebenstellenAusMaske(a.Babyruf);
                                   z.wahlsperre = a.Wahlsperre != 0;
                                   zeilen->append(z);
                               });
        // The sequence says how its read ended only after it has given the line back.
        const auto ende = [this, verbindungen, zeilen, fertig](bool vollstaendig) {
            for (const QMetaObject::Connection& v : *verbindungen)
                disconnect(v);
            --offen_;
            if (!vollstaendig)
                return fertig(KeineAntwort(), {});
            fertig({}, *zeilen);
        };
        (*verbindungen)[1] = connect(sequenz, &KurzwahlSequenz::fertig, this, ende);
        // A request that is turned down ends the job here as incomplete; ende also cuts the
        // connections, so a later signal cannot report it twice.
        if (!sequenz->KurzwahlAnfordern(0))
            ende(false);
        return Ablauf();
    }, verworfen);
}

void Anlagenauftraege::Einspielen(const KonfigurationsAbbild::Bytes& konfiguration, Uebernehmen uebernehmen,
                                  Fertig fertig)
{
    fertig = Zaehlen(std::move(fertig));
    KonfigurierSequenz* sequenz = konfigurieren_.get();
    Einreihen([this, sequenz, konfiguration, uebernehmen, fertig] {
        return Einspielen(*sequenz, konfiguration, uebernehmen, fertig);
    }, fertig);
}

// The configuration and both callbacks are taken by value, so that the coroutine keeps its own
// copies while it is suspended; the sequence is a reference, as this object owns it.
Ablauf Anlagenauftraege::Einspielen(KonfigurierSequenz& sequenz, KonfigurationsAbbild::Bytes konfiguration,
                                    Uebernehmen uebernehmen, Fertig fertig)
{
    // A read queued before this job may have found another device.
    if (const QString abgelehnt = AnlagePruefen(konfiguration, t_.abbild.GeleseneAnlage()); !abgelehnt.isEmpty()) {
        fertig({Ausgang::KeineAntwort, Meldung(MeldungKonfigurationAbgelehnt, abgelehnt)});
        co_return;
    }
    uebernehmen(konfiguration);
    // Lives in the coroutine's frame, so the reference in the handler stays valid across the
    // co_await. The inner block bounds the watch to this transfer.
    bool schreibfehler = false;
    {
        const BefristeteVerbindung wache(connect(&t_.uebertragung, &Uebertragung::meldung, this,
                                                 [&schreibfehler] { schreibfehler = true; }));
        co_await sequenz.Konfigurieren();
    }
    if (schreibfehler)
        fertig({Ausgang::KeineAntwort,
                Meldung(MeldungSchnittstelleSchreibenFehler, t_.fuehrung.Anschluss().PortName())});
    else
        fertig({});
}
