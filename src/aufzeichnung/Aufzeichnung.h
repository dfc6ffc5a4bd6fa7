#pragma once

#include "charges/Anrufereignis.h"
#include "charges/Anrufprotokoll.h"
#include "charges/Desktopmeldung.h"
#include "charges/GebuehrenAuswertung.h"
#include "charges/Nachschau.h"
#include "charges/OffeneVerbindungen.h"
#include "charges/Verbindungstexte.h"
#include "charges/Warnregeln.h"
#include "charges/Zielarten.h"
#include "link/Dauermodus.h"
#include "link/KurzwahlNamen.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

struct Anschlusswerte;
class DiagnoseSequenz;
class Einstellungen;
class Gebuehrenabrechnung;
class Leitungsfuehrung;
class LeseSequenz;
class Uebertragung;

// The recording of calls, from the device's diagnostic records to charged lines of the
// call log, for the window and for the headless recorder alike. Diagnostic mode is the
// line's standing mode while the recording is switched on: a job that needs the line
// leaves it and it is entered again when the queue has run empty. Each recorded call
// starts its line in the call log; when its exchange line is released, the charges are
// read and the next charge pass completes the line. Calls that look wrong are reported as
// desktop notices.
class Aufzeichnung final : public QObject, public Dauermodus
{
    Q_OBJECT

public:
    struct Teile
    {
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        LeseSequenz& lesen;
        // "Spontane Amtsholung" of the extensions, as the last read found it.
        const Anschlusswerte& werte;
        // Freischaltcode, the call kinds and the warnings.
        const Einstellungen& einstellungen;
        // The speed dials the calls are named after.
        const Kurzwahlverzeichnis& kurzwahlen;
        // A record takes its extension's reference from here when it is made, and its
        // charges once a charge pass has moved the accounting on.
        Gebuehrenabrechnung& abrechnung;
    };

    // The charges of a call whose record waited for them, once a charge read has been
    // evaluated: nebenstelle 1..8 (extension 21..28), bezugsstand the extension's reference
    // when the record was made, beginn the time it was made.
    using Abschluss = std::function<VerbindungsAbschluss(const OffeneVerbindung& verbindung)>;

    explicit Aufzeichnung(const Teile& teile, QObject* parent = nullptr);
    ~Aufzeichnung() override;

    DiagnoseSequenz& Sequenz() const { return *sequenz_; }
    // Switched on (it may be off on the line for a moment while the charges of a call
    // are read).
    bool Aktiv() const { return aktiv_; }
    // The charge read after a call found the device gone: diagnostic mode waits for a
    // read that reaches it again.
    bool GeraetWeg() const { return geraetWeg_; }
    const Anrufprotokoll& Protokoll() const { return protokoll_; }
    // The desktop notices of calls that look wrong.
    Desktopmeldung& Meldung() { return meldung_; }

    bool Gewuenscht() const override;
    bool Ein() const override;
    Ablauf Betreten() override;
    Ablauf Verlassen() override;
    // Quitting, with the line free: the device leaves diagnostic mode, without a pause.
    Ablauf Abschied() override;

    // Tests complete connections with charges of their own.
    void AbschlussSetzen(Abschluss abschluss) { abschluss_ = std::move(abschluss); }
    // The calls whose end may have fallen into a pause; tests shorten its waits.
    Nachschau& UngewisseEnden() { return nachschau_; }

public slots:
    void Einschalten();
    // The ends of the calls under way can no longer be seen: the next charge read
    // completes their records with the units so far.
    void Ausschalten();
    // The line goes to another program: switched off at once, with the ends of the calls
    // under way no longer seen. True when records wait for a charge read to complete them.
    bool Abgeben();
    // A charge pass has moved the accounting on: completes every record whose call is
    // over, once.
    void GebuehrenAusgewertet();
    // Reads the charges as after a call: the device found again, diagnostic mode follows.
    void GebuehrenLesen();

signals:
    // Diagnostic mode is about to be entered on the line.
    void betreten();
    // After a pause the lit lamp (zeile, spalte) of DiagnoseZustand is not known until the
    // next report for it.
    void lampeUnbekannt(int zeile, int spalte);
    // A call has been recorded (eintrag numbers the calls of the run from 0), and later
    // priced after its end.
    void anrufBegonnen(int eintrag, const Anrufereignis& anruf);
    void anrufBeendet(int eintrag, const Anrufereignis& anruf);
    // Call eintrag looks wrong, for grund.
    void auffaellig(int eintrag, const QString& grund);
    // The call log could not be written (its path), or the disk was full; said once per run.
    void protokollFehler(const QString& pfad, bool voll);

private:
    void LesenAbgeschlossen();
    void GespraechBeendet(int amtsleitung);
    void GebuehrenLesenEinreihen();
    void GebuehrenAusgeblieben();
    void VerbindungBeginnen(int nebenstelle, const QDateTime& beginn, const QString& nummer, const QString& name,
                            int amtsleitung);
    void ProtokollErgebnis(Anrufprotokoll::Ergebnis ergebnis);
    // Marks the call and sends the desktop notice.
    void Warnen(int eintrag, const Anrufereignis& anruf, const QString& grund);

    Leitungsfuehrung& fuehrung_;
    LeseSequenz& lesen_;
    Gebuehrenabrechnung& abrechnung_;
    Abschluss abschluss_;
    std::unique_ptr<DiagnoseSequenz> sequenz_;
    Anrufprotokoll protokoll_;
    OffeneVerbindungen offene_;
    Zielarten zielarten_;
    Warnregeln regeln_;
    Desktopmeldung meldung_;
    // The calls under way as they were announced, by their number, for their end.
    std::map<int, Anrufereignis> laufend_;
    int naechsterEintrag_ = 0;

    bool aktiv_ = false;
    // The charges of a finished call are being read with the device out of diagnostic
    // mode; the end of that read brings it back (DiagnoseNachLesen).
    bool gespraechGebuehren_ = false;
    bool geraetWeg_ = false;
    bool protokollFehlerGemeldet_ = false;
    const Anschlusswerte& werte_;
    Nachschau nachschau_;
};
