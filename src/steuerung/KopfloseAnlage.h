#pragma once

#include "Anlagenauftraege.h"
#include "StilleAnzeige.h"

#include "settings/Einstellungen.h"
#include "link/Leitung.h"
#include "model/KonfigurationsAbbild.h"

#include <QObject>
#include <QTimer>

#include <memory>

class AntwortUeberwachung;
class KurzwahlSequenz;
class Leitungsfuehrung;
class LeseSequenz;
class Uebertragung;

// The telephone system without the window: the port of the settings file opened by this
// process, with the same port mapping and the same line code, and the requests run as jobs
// on its own queue.
class KopfloseAnlage : public QObject
{
    Q_OBJECT

public:
    // The serial port of the settings file; tests may hand in another line.
    explicit KopfloseAnlage(std::unique_ptr<Leitung> leitung = {}, QObject* parent = nullptr);
    ~KopfloseAnlage() override;

    // Opens the port named in the settings file exclusively. Fails (Schnittstelle) when
    // the name is invalid, the device is absent or not permitted, or another program
    // holds it; a port on the network also when the server cannot be reached or will
    // not set the line. fertig follows at once, or when a connection has been made.
    void Oeffnen(Anlagenauftraege::Fertig fertig);

    AnlagenStatus Status() const;
    Anlagenauftraege& Auftraege() { return *auftraege_; }
    // The line's parts, for the recorder that adds diagnostic mode to them.
    Leitung& Anschluss() { return *leitung_; }
    Leitungsfuehrung& Fuehrung() { return *fuehrung_; }
    Uebertragung& Senden() { return *uebertragung_; }
    LeseSequenz& Lesen() { return *lesen_; }
    // Whether the running job waits for the device, for the recorder's end.
    const AntwortUeberwachung& Antwort() const { return *antwort_; }
    KonfigurationsAbbild& Abbild() { return abbild_; }
    const Einstellungen& Einstellung() const { return einstellungen_; }
    // The one-second timer of the run, for what else counts seconds beside the answer watch.
    QTimer& Takt() { return takt_; }

private:
    Einstellungen einstellungen_;
    QString anschluss_;
    QString geraet_;
    KonfigurationsAbbild abbild_;
    StilleAnzeige anzeige_;
    std::unique_ptr<Leitung> leitung_;
    std::unique_ptr<Leitungsfuehrung> fuehrung_;
    std::unique_ptr<Uebertragung> uebertragung_;
    std::unique_ptr<AntwortUeberwachung> antwort_;
    std::unique_ptr<LeseSequenz> lesen_;
    std::unique_ptr<KurzwahlSequenz> kurzwahlen_;
    std::unique_ptr<Anlagenauftraege> auftraege_;
    // The answer watch counts seconds, as the window's one-second timer makes it.
    QTimer takt_;
    Anlagenauftraege::Fertig geoeffnet_;
};
