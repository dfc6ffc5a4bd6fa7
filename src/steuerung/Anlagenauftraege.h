#pragma once

#include "Anlagendaten.h"
#include "Ausgang.h"

#include "link/Ablauf.h"
#include "model/KonfigurationsAbbild.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class KurzwahlSequenz;
class Leitungsfuehrung;
class LeseSequenz;
class SequenzAnzeige;
class Uebertragung;

// The requests that come from outside the window (the command line, D-Bus), each a job on
// the line's queue that reports its end. They use the sequences they are given, so that
// with the window they run on its line beside its own jobs, and without it on a line of
// their own.
class Anlagenauftraege : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        KonfigurationsAbbild& abbild;
        SequenzAnzeige& anzeige;
        LeseSequenz& lesen;
        KurzwahlSequenz& kurzwahlen;
        // The number stored with the designation of speed dial n (1..60), as the speed
        // dial sequence was given it.
        std::function<QString(int n)> gespeicherteRufnummer;
        // When a job starts: opens a port that is not open (a start that could not open it,
        // an adapter unplugged), and says why it does not open. Without it the line is taken
        // as it is.
        std::function<std::optional<Auftragsende>()> leitungBereit = {};
    };
    using Fertig = std::function<void(const Auftragsende&)>;
    using KurzwahlenFertig = std::function<void(const Auftragsende&, const QList<KurzwahlZeile>&)>;

    explicit Anlagenauftraege(const Teile& teile, QObject* parent = nullptr);
    ~Anlagenauftraege() override;

    // A full read, as "Lesen": done when all three blocks have arrived.
    void Lesen(Fertig fertig);
    // The 60 speed dials; the firmware is read first when it is not known yet. The
    // designation is left to the caller.
    void Kurzwahlen(KurzwahlenFertig fertig);
    // "Aus Datei lesen" and "Konfigurieren" in one job, so that no read can mix into the
    // loaded image. The configuration has been read from its file and checked, and the
    // password has been checked, before. When the job starts the configuration must fit the
    // device last read completely; a refused one changes nothing. Then uebernehmen puts it
    // into the image, which goes out with the device's firmware.
    using Uebernehmen = std::function<void(const KonfigurationsAbbild::Bytes&)>;
    void Einspielen(const KonfigurationsAbbild::Bytes& konfiguration, Uebernehmen uebernehmen, Fertig fertig);

    // One of these jobs waits or runs.
    bool Beschaeftigt() const { return offen_ > 0; }
    // The moment of the last read that brought all three blocks; invalid before.
    QDateTime LetztesLesen() const { return letztesLesen_; }

private:
    struct Vorgaben;
    // Calls weiter once the sequence has given the line back.
    void NachFreigabe(const QObject* sequenz, std::function<void()> weiter);
    Fertig Zaehlen(Fertig fertig);
    // Queues the job; when the program ends before it starts, verworfen is told instead.
    void Einreihen(std::function<Ablauf()> start, std::function<void(const Auftragsende&)> verworfen);
    Ablauf Einspielen(class KonfigurierSequenz& sequenz, KonfigurationsAbbild::Bytes konfiguration,
                      Uebernehmen uebernehmen, Fertig fertig);
    Auftragsende KeineAntwort() const;
    void KurzwahlenLesen(KurzwahlenFertig fertig);

    Teile t_;
    std::unique_ptr<Vorgaben> vorgaben_;
    std::unique_ptr<class KonfigurierSequenz> konfigurieren_;
    QDateTime letztesLesen_;
    // The jobs queued and not started yet, to be told when the queue is emptied at the end.
    std::map<int, std::function<void(const Auftragsende&)>> wartend_;
    int naechsterAuftrag_ = 0;
    int offen_ = 0;
};
