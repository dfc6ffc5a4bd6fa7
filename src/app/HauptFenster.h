#pragma once

#include "settings/Befehlszeile.h"
#include "views/Seiten.h"

#include "link/SerielleGeraete.h"
#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/MatrixGeometrie.h"
#include "settings/PasswortSpeicher.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class Anlagenauftraege;
class Aufzeichnung;
class Wiederkehr;
class AnschlussWahl;
class AntwortUeberwachung;
class DruckAnbindung;
class DiagnoseAnbindung;
class Einstellungen;
class FensterAnzeige;
class GebuehrenAnbindung;
class FensterPlatz;
class Gebuehrenabrechnung;
class Hilfe;
class InfoAnimation;
class KonfigurierAnbindung;
class KurzwahlAnbindung;
class Leitung;
class Leitungsfuehrung;
class LeseSequenz;
class Lesestart;
class LeitungsUebernahme;
class ProgrammEnde;
class ProgrammParameter;
class SeitenWechsel;
class SekundenTakt;
class Taskleiste;
class StatusZeile;
class KonfigurationsAnsicht;
class Uebertragung;
class ZyklischesLesen;
class Zeitdienste;
namespace Ui {
class HauptFenster;
}

// The main window: composes the form, the line and one object per subsystem, and wires
// them together. The subsystems own their state and know nothing of the window.
class THauptFenster : public QMainWindow
{
    Q_OBJECT
public:
    // Talks to the serial port named in the settings file.
    explicit THauptFenster(QWidget* parent = nullptr);
    // Talks to the given line instead (tests hand in an in-memory line).
    explicit THauptFenster(std::unique_ptr<Leitung> leitung, QWidget* parent = nullptr);
    // ... and finds the serial devices through the given source (tests hand in a fixed list).
    THauptFenster(std::unique_ptr<Leitung> leitung, GeraeteQuelle geraete, QWidget* parent = nullptr);
    ~THauptFenster() override;

    // Start-up after construction: command line, settings file, port, first read.
    // Stops early, with the window hidden, when the port name is invalid or the port
    // cannot be opened.
    void OnCreate(const QStringList& argumente);

    // The parts, for the tests that drive the window.
    Ui::HauptFenster& Form() const { return *form_; }
    HauptSeiten& Seiten() const { return *seiten_; }
    const MatrixGeometrie& Geometrie() const { return geometrie_; }
    StatusZeile& Statuszeile() const { return *statusZeile_; }
    Leitung& Communication() const { return *leitung_; }
    Leitungsfuehrung& Fuehrung() const { return *fuehrung_; }
    // "Lesen": the button, the cyclic re-read and the first read of the start.
    Lesestart& Lesen() const { return *lesestart_; }
    Uebertragung& Sender() const { return *uebertragung_; }
    AntwortUeberwachung& Antwort() const { return *antwort_; }
    ZyklischesLesen& Zyklus() const { return *zyklus_; }
    SekundenTakt& Takt() const { return *takt_; }
    KonfigurierAnbindung& Konfigurieren() const { return *konfigurieren_; }
    KurzwahlAnbindung& Kurzwahlen() const { return *kurzwahlen_; }
    DruckAnbindung& Drucken() const { return *drucken_; }
    // Exists once OnCreate has opened the port.
    GebuehrenAnbindung& Gebuehren() const { return *gebuehren_; }
    Gebuehrenabrechnung& Abrechnung() const { return *abrechnung_; }
    DiagnoseAnbindung& Diagnose() const { return *diagnose_; }
    Aufzeichnung& Aufnahme() const { return *aufzeichnung_; }
    Wiederkehr& Wiederaufnahme() const { return *wiederkehr_; }
    // The requests of D-Bus; exists once OnCreate has built the charges.
    Anlagenauftraege& Auftraege() const { return *auftraege_; }
    InfoAnimation& Animation() const { return *animation_; }
    Taskleiste& Tray() const { return *taskleiste_; }
    ProgrammEnde& Ende() const { return *programmEnde_; }
    Zeitdienste& Zeit() const { return *zeitdienste_; }
    KonfigurationsAbbild& Abbild() { return abbild_; }
    KonfigurationsAnsicht& Konfigurationsansicht() { return *konfigurationsAnsicht_; }
    const Befehlszeile& StartOptionen() const { return startOptionen_; }
    // The first complete read has arrived; the time control and the saving of alarm
    // settings wait for it.
    bool MessageHookAktiv() const { return messageHookAktiv_; }

protected:
    // Closing only puts the window away; the program ends by "Beenden" or "Schließen".
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

public slots:
    // Brings this instance to the front (a second start of the program asked for it).
    void FensterHervorholen();

private:
    void FormAufbauen();
    void TeileAufbauen();
    void TaktAufbauen();
    void SeitenwechselAufbauen();
    void MatrizenZeichnen();
    void StartseitenWaehlen();
    void VersionsZeileFuellen();
    bool AnschlussPruefen(const Einstellungen& einstellungen, bool zuordnenZeigen);
    void FensterwerteLesen(const Einstellungen& einstellungen);
    // The start from the port's opening on, once the recorder has handed the line over.
    void StartFortsetzen();
    bool SchnittstelleOeffnen(const Einstellungen& einstellungen);
    void AnlagenwerteLesen(const Einstellungen& einstellungen);
    void OnMainPageChanging(int alteSeite);
    void OnMainPageChange(int neueSeite);
    void KurzwahlenAufbauen();
    void GebuehrenAufbauen();
    void TaskleisteAufbauen();
    void ZeitdiensteAufbauen();
    void DiagnoseAufbauen();
    void AnlagenDienstAufbauen();

    std::unique_ptr<Ui::HauptFenster> form_;
    std::unique_ptr<HauptSeiten> seiten_;
    StatusZeile* statusZeile_ = nullptr; // child of the form
    std::unique_ptr<Leitung> leitung_;
    GeraeteQuelle geraete_;
    MatrixGeometrie geometrie_;
    KonfigurationsAbbild abbild_;
    Anschlusswerte werte_;
    PasswortSpeicher passwort_;
    Befehlszeile startOptionen_;
    // Settled once at construction and handed to every part that reads or writes the
    // settings file, so that all of them use the same file.
    QString iniDateiname_;
    QString anschluss_;
    bool messageHookAktiv_ = false;
    std::unique_ptr<FensterAnzeige> anzeige_;
    std::unique_ptr<Leitungsfuehrung> fuehrung_;
    std::unique_ptr<Uebertragung> uebertragung_;
    std::unique_ptr<AntwortUeberwachung> antwort_;
    std::unique_ptr<KonfigurationsAnsicht> konfigurationsAnsicht_;
    std::unique_ptr<LeseSequenz> lesen_;
    std::unique_ptr<Lesestart> lesestart_;
    std::unique_ptr<ZyklischesLesen> zyklus_;
    std::unique_ptr<SekundenTakt> takt_;
    SeitenWechsel* seitenWechsel_ = nullptr; // child of the window
    InfoAnimation* animation_ = nullptr;  // child of the window
    std::unique_ptr<KurzwahlAnbindung> kurzwahlen_;
    std::unique_ptr<DruckAnbindung> drucken_;
    // Before the charge pages and diagnostic mode, which charge from it.
    std::unique_ptr<Gebuehrenabrechnung> abrechnung_;
    // Before the charges: the interface on their bus object uses it until it goes.
    std::unique_ptr<Anlagenauftraege> auftraege_;
    std::unique_ptr<GebuehrenAnbindung> gebuehren_;
    std::unique_ptr<AnschlussWahl> anschlussWahl_;
    std::unique_ptr<LeitungsUebernahme> uebernahme_;
    std::unique_ptr<Taskleiste> taskleiste_;
    std::unique_ptr<ProgrammEnde> programmEnde_;
    std::unique_ptr<FensterPlatz> fensterPlatz_;
    std::unique_ptr<ProgrammParameter> programmParameter_;
    std::unique_ptr<Hilfe> hilfe_;
    std::unique_ptr<Zeitdienste> zeitdienste_;
    std::unique_ptr<Aufzeichnung> aufzeichnung_;
    std::unique_ptr<Wiederkehr> wiederkehr_;
    std::unique_ptr<DiagnoseAnbindung> diagnose_;
    // Last, so that it goes first: its prompt and page hold on to the members above.
    std::unique_ptr<KonfigurierAnbindung> konfigurieren_;
};
