#pragma once

#include "Ereignis.h"
#include "KopfloseAnlage.h"
#include "KopfloseZeitdienste.h"

#include "aufzeichnung/Aufzeichnung.h"
#include "aufzeichnung/Gebuehrenpass.h"
#include "charges/Gebuehrenabrechnung.h"
#include "link/KurzwahlNamen.h"
#include "model/Anschlusswerte.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The headless recorder (winquarnctl aufzeichnen): the port of the settings file held
// all day, the device read once as the window's start reads it, and every call recorded
// and charged in diagnostic mode. A device that stops answering or a port that vanishes is
// reported once; the port is tried again every 10 s until the device answers again. The
// alarm clock and the time control run from the window's settings while it records.
class Aufzeichner : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWiederholungMs = 10000;
    // The running job's end and the goodbye to the device; then it ends unless a transfer
    // still runs, which is given the next 15 s.
    static constexpr int kEndfristMs = 15000;

    // The serial port of the settings file; tests may hand in another line.
    explicit Aufzeichner(std::unique_ptr<Leitung> leitung = {}, QObject* parent = nullptr);
    ~Aufzeichner() override;

    KopfloseAnlage& Anlage() { return anlage_; }
    Aufzeichnung& Aufnahme() { return *aufzeichnung_; }

    // Opens the port and reads the device; a failure is reported and tried again.
    void Starten();
    // As the window ends: nothing new starts, a ringing extension is switched off, the
    // running job completes, diagnostic mode is left and the port closed; then beendet.
    void Beenden();
    // Another program (the window) takes the line: the running job completes, the calls
    // under way get their charges so far, diagnostic mode is left and the port closed;
    // then fertig. Nothing is tried on the port until Zuruecknehmen.
    void Abgeben(std::function<void()> fertig);
    // The other program has let the line go: the port is opened and the device read again.
    void Zuruecknehmen();

signals:
    void ereignis(const Ereignis& ereignis);
    // The first read has completed: the recording runs.
    void bereit();
    void beendet();

private:
    // Leaves diagnostic mode for good and closes the port for the other program.
    Ablauf Uebergeben(std::function<void()> fertig);
    void Verbinden();
    void Gelesen();
    void Stoerung(const QString& text);
    void Pruefen();
    void EndfristAbgelaufen();
    void Abschliessen();
    void AnschlusswerteUebernehmen();

    KopfloseAnlage anlage_;
    Anschlusswerte werte_;
    Kurzwahlverzeichnis kurzwahlen_;
    Gebuehrenabrechnung abrechnung_;
    Gebuehrenpass gebuehren_;
    std::unique_ptr<Aufzeichnung> aufzeichnung_;
    std::unique_ptr<KopfloseZeitdienste> zeitdienste_;
    QTimer pruefung_;
    QTimer endfrist_;
    bool verbunden_ = false;
    bool bereitGemeldet_ = false;
    bool stoerungGemeldet_ = false;
    bool endet_ = false;
    bool abgegeben_ = false;
    bool abgeschlossen_ = false;
};
