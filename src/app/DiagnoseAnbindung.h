#pragma once

#include "charges/Anrufereignis.h"
#include "charges/Anrufprotokoll.h"
#include "charges/Desktopmeldung.h"
#include "charges/GebuehrenAuswertung.h"
#include "charges/Nachschau.h"
#include "charges/OffeneVerbindungen.h"
#include "charges/VerbindungsModell.h"
#include "charges/Warnregeln.h"
#include "charges/Zielarten.h"
#include "link/Dauermodus.h"
#include "link/KurzwahlNamen.h"
#include "views/FormularSpalten.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

struct Anschlusswerte;
struct MatrixGeometrie;
class DiagnoseSequenz;
class Einstellungen;
class Gebuehrenabrechnung;
class HauptSeiten;
class Leitungsfuehrung;
class LeseSequenz;
class QImage;
class QLabel;
class QTabWidget;
class QWidget;
class Uebertragung;

// Diagnostic mode from the window's side: switched on while the page "Diagnosemodus" or
// "Verbindungen" is open (and after a read that asks for it), it shows the device's line
// states as lamps and dialled numbers, lists every recorded call and starts its line in the
// call log, and reads the charges once a call has ended. While the window sits in the
// tray, activity alerts the user as set on the program parameters page. Diagnostic mode
// is the line's standing mode: a job that needs the line leaves it and it is entered again
// when the queue has run empty.
class DiagnoseAnbindung final : public QObject, public Dauermodus
{
    Q_OBJECT

public:
    struct Teile
    {
        HauptSeiten& seiten;
        QTabWidget& mainPageControl;
        // Ready once the window has laid out its pages; read when a lamp is painted.
        const MatrixGeometrie& geometrie;
        const Anschlusswerte& werte;
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        LeseSequenz& lesen;
        // Disabled while diagnostic mode is on: diagnostic mode would swallow its answers.
        QWidget& lesenButton;
        QWidget& zyklischNeuLesen;
        // Freischaltcode, the call kinds and the warnings.
        const Einstellungen& einstellungen;
        // The speed dials the calls are named after, as the speed-dial page keeps them.
        const Kurzwahlverzeichnis& kurzwahlen;
        // The main window is hidden in the tray or minimised.
        std::function<bool()> fensterVerborgen;
        // ComboAktionDiagnose: 0 beep and alarm icon, 1 show the window, 2 both.
        std::function<int()> aktionDiagnose;
        // The start option "DIAGNOSE"; asked once, when the first read has completed.
        std::function<bool()> startMitDiagnose;
        // A record takes its extension's reference from here when it is made, and its
        // charges once a charge pass has moved the accounting on.
        Gebuehrenabrechnung& abrechnung;
    };

    // The charges of a call whose record waited for them, once a charge read has been
    // evaluated: nebenstelle 1..8 (extension 21..28), bezugsstand the extension's reference
    // when the record was made, beginn the time it was made.
    using Abschluss = std::function<VerbindungsAbschluss(const OffeneVerbindung& verbindung)>;

    explicit DiagnoseAnbindung(const Teile& teile, QObject* parent = nullptr);
    ~DiagnoseAnbindung() override;

    DiagnoseSequenz& Sequenz() const { return *sequenz_; }
    // DiagnoseAktiv: the user has diagnostic mode on (it may be off on the line for a
    // moment while the charges of a call are read).
    bool Aktiv() const { return aktiv_; }
    const Anrufprotokoll& Protokoll() const { return protokoll_; }
    const VerbindungsModell& Verbindungen() const { return modell_; }
    // The desktop notices of calls that look wrong.
    Desktopmeldung& Meldung() { return meldung_; }

    bool Gewuenscht() const override;
    bool Ein() const override;
    void Betreten() override;
    void Verlassen() override;

    // The system beep; tests count instead.
    void PiepenSetzen(std::function<void()> piepen) { piepen_ = std::move(piepen); }
    // Tests complete connections with charges of their own.
    void AbschlussSetzen(Abschluss abschluss) { abschluss_ = std::move(abschluss); }
    // The calls whose end may have fallen into a pause; tests shorten its waits.
    Nachschau& UngewisseEnden() { return nachschau_; }

public slots:
    // The page change signals of the main page control (the user's changes only).
    void SeiteVerlassen(int alteSeite);
    void SeiteGewaehlt(int neueSeite);
    // Quitting, with the line free: the device leaves diagnostic mode, without a pause.
    void Beenden();
    // A charge pass has moved the accounting on: completes every record whose call is
    // over, once.
    void GebuehrenAusgewertet();
    // The tray icon shows "SMALL" again: the next report alerts anew.
    void AlarmBeendet() { alarmGezeigt_ = false; }

signals:
    // Setting 0: the tray icon is to show "SMALL-ALARM".
    void alarm();
    // Settings 1 and 2: the window is to be restored and brought to the front; the
    // diagnostic page is already the active one.
    void fensterZeigen();
    // The call log could not be written (its path), or the disk was full; said once per run.
    void protokollFehler(const QString& pfad, bool voll);
    // A call has been recorded, and later priced after its end (for the bus).
    void anrufBegonnen(const Anrufereignis& anruf);
    void anrufBeendet(const Anrufereignis& anruf);

private:
    void Aktivieren();
    void LesenAbgeschlossen();
    void GespraechBeendet(int amtsleitung);
    void GebuehrenLesenEinreihen();
    void GebuehrenAusgeblieben();
    void Alarmieren();
    void LampeZeichnen(int zeile, int spalte, bool an);
    void LampeMalen(const std::function<void(QImage&, const MatrixGeometrie&)>& malen);
    void NummerZeigen(int nebenstelle, const QString& text);
    void VerbindungBeginnen(int nebenstelle, const QDateTime& beginn, const QString& nummer, const QString& name,
                            int amtsleitung);
    void ProtokollErgebnis(Anrufprotokoll::Ergebnis ergebnis);
    void AnrufBeendetMelden(int zeile, const Verbindungsgebuehren& gebuehren);
    void Warnen(int zeile, const QString& grund);

    HauptSeiten& seiten_;
    QTabWidget& mainPageControl_;
    const MatrixGeometrie& geometrie_;
    Leitungsfuehrung& fuehrung_;
    LeseSequenz& lesen_;
    QWidget& lesenButton_;
    QWidget& zyklischNeuLesen_;
    std::function<bool()> fensterVerborgen_;
    std::function<int()> aktionDiagnose_;
    std::function<bool()> startMitDiagnose_;
    Gebuehrenabrechnung& abrechnung_;
    Abschluss abschluss_;
    std::function<void()> piepen_;
    std::unique_ptr<DiagnoseSequenz> sequenz_;
    Anrufprotokoll protokoll_;
    VerbindungsModell modell_;
    OffeneVerbindungen offene_;
    Zielarten zielarten_;
    Warnregeln regeln_;
    Desktopmeldung meldung_;
    JeAnschluss<QLabel> nummern_{};
    const Anschlusswerte& werte_;
    Nachschau nachschau_;
    // The calls under way as they were announced, by their row, for the announcement of
    // their end.
    std::map<int, Anrufereignis> angekuendigt_;

    bool aktiv_ = false;
    // The charges of a finished call are being read with the device out of diagnostic
    // mode; the end of that read brings it back (DiagnoseNachLesen).
    bool gespraechGebuehren_ = false;
    bool ersteLesung_ = true;
    // The charge read of a call found the device gone: back into diagnostic mode only
    // after a read that reaches it again.
    bool geraetWeg_ = false;
    bool alarmGezeigt_ = false;
    bool protokollFehlerGemeldet_ = false;
};
