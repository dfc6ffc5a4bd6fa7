#pragma once

#include "Anlagendaten.h"
#include "Ausgang.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class KonfigurationsAbbild;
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
    // Writes the image as "Konfigurieren" does, with the window's gates: a firmware that
    // takes it and a complete image. The image holds the loaded file by now, and the
    // password has been checked.
    void Konfigurieren(Fertig fertig);

    // One of these jobs waits or runs.
    bool Beschaeftigt() const { return offen_ > 0; }
    // The moment of the last read that brought all three blocks; invalid before.
    QDateTime LetztesLesen() const { return letztesLesen_; }

private:
    struct Vorgaben;
    // Calls weiter once the sequence has given the line back.
    void NachFreigabe(const QObject* sequenz, std::function<void()> weiter);
    Fertig Zaehlen(Fertig fertig);
    Auftragsende KeineAntwort() const;
    void KurzwahlenLesen(KurzwahlenFertig fertig);

    Teile t_;
    std::unique_ptr<Vorgaben> vorgaben_;
    std::unique_ptr<class KonfigurierSequenz> konfigurieren_;
    QDateTime letztesLesen_;
    int offen_ = 0;
};
