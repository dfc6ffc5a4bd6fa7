#pragma once

#include "FensterZustand.h"
#include "Seiten.h"
#include "Steuerlisten.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/KonfigurationsAnsicht.h"
#include "views/MatrixGeometrie.h"
#include "views/PasswortSpeicher.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>

class Einstellungen;
class InfoAnimation;
class KonfigurierAnbindung;
class Leitung;
class LeseAnbindung;
class LeseSequenz;
class SeitenWechsel;
class SekundenTakt;
class Uebertragung;
class StatusZeile;
namespace Ui {
class HauptFenster;
}

// The program's only working window: owns the link, the image, every page and the
// state shared between them, and wires the subsystems together.
class THauptFenster : public QMainWindow
{
    Q_OBJECT
public:
    // Talks to the serial port named in the settings file.
    explicit THauptFenster(QWidget* parent = nullptr);
    // Talks to the given line instead (tests hand in an in-memory line).
    explicit THauptFenster(std::unique_ptr<Leitung> leitung, QWidget* parent = nullptr);
    ~THauptFenster() override;

    // Start-up after construction: command line, settings file, port, first read.
    // Stops early, with the window hidden, when the port name is invalid or the port
    // cannot be opened.
    void OnCreate(const QStringList& argumente);

    // Message nummer (0: none) of kind art (0 black, 1 blue, 2 red) in the status line,
    // "%s" replaced by text; shown before this returns.
    void StatusMeldung(int nummer, int art, const QString& text = {});
    // Gives the face chosen in FontComboBox at 8 points to the buttons, labels, check
    // boxes, radio buttons, page controls, the status line and the other combo boxes.
    void SchriftartAnwenden();
    // "Jede Minute neu lesen" / "Alle %d Minuten neu lesen" after ZyklusDauer.
    void ZyklusTextSetzen();
    // Enables or disables all operating controls together, with the firmware gates of
    // the connected system.
    void SteuerelementeFreigeben(bool an);

    // Reading the telephone system: the button, and the start of the read sequence that
    // the start-up, the cyclic re-read and the retry after a missed answer use.
    void LesenButtonClick();
    void GrundkonfigurationAnfordern();
    // Display of the blocks as they arrive.
    void GrundkonfigurationAnzeigen();
    void EndgeraetekonfigurationAnzeigen();

    // The user leaves a main page / has selected another one (not raised when the
    // program changes the page itself).
    void OnMainPageChanging(int alteSeite);
    void OnMainPageChange(int neueSeite);

    FensterZustand& Zustand() { return zustand_; }
    const Steuerlisten& Listen() const { return listen_; }
    const MatrixGeometrie& Geometrie() const { return geometrie_; }
    HauptSeiten& Seiten() const { return *seiten_; }
    Ui::HauptFenster& Form() const { return *form_; }
    StatusZeile& Statuszeile() const { return *statusZeile_; }
    Leitung& Communication() const { return *leitung_; }
    // Paced sending to the telephone system; its failures show in the status line.
    Uebertragung& Sender() const { return *uebertragung_; }
    // Protocol state, receive handler and read sequence.
    LeseSequenz& Lesen() const { return *lesen_; }
    SekundenTakt& Takt() const { return *takt_; }
    // "Konfigurieren", the configuration files and the password.
    KonfigurierAnbindung& Konfigurieren() const { return *konfigurieren_; }
    // A transfer to the system is running: nothing else may send meanwhile.
    bool KonfigurierenLaeuft() const;
    InfoAnimation& Animation() const { return *animation_; }
    KonfigurationsAbbild& Abbild() { return abbild_; }
    Anschlusswerte& Werte() { return werte_; }
    PasswortSpeicher& Passwort() { return passwort_; }
    // The overview pages and parameter editors: the read sequence and the file load
    // show the image through it.
    TKonfigurationsAnsicht& Konfigurationsansicht() { return *konfigurationsAnsicht_; }
    // The settings file in use, for one read or write.
    Einstellungen IniDatei() const;
    // Path of the help page.
    const QString& Hilfedatei() const { return hilfedatei_; }

    // Names of the permission codes 0..4 and of the service codes 0..5.
    const std::array<QString, 5>& BerechtigungsNamen() const { return berechtigungsNamen_; }
    const std::array<QString, 6>& DienstNamen() const { return dienstNamen_; }

public slots:
    // Brings this instance to the front (a second start of the program asked for it).
    void FensterHervorholen();

private:
    void FormAufbauen();
    void MatrizenZeichnen();
    void KonfigurationsansichtAufbauen();
    void NamenstabellenFuellen();
    void PasswortSeiteEinstellen();
    void StartseitenWaehlen();
    void VersionsZeileFuellen();
    bool AnschlussPruefen(const Einstellungen& einstellungen);
    void FensterwerteLesen(const Einstellungen& einstellungen);
    bool SchnittstelleOeffnen(const Einstellungen& einstellungen);
    void AnlagenwerteLesen(const Einstellungen& einstellungen);
    void ZeitsteuerungLesen(const Einstellungen& einstellungen);
    void KurzwahlenLesen(const Einstellungen& einstellungen);
    void WeckerLesen(const Einstellungen& einstellungen);
    void SchriftartLesen(const Einstellungen& einstellungen);
    void LesenAufbauen();

    template <typename T> T* Element(const char* name) const;

    std::unique_ptr<Ui::HauptFenster> form_;
    std::unique_ptr<HauptSeiten> seiten_;
    StatusZeile* statusZeile_ = nullptr; // child of the form
    std::unique_ptr<Leitung> leitung_;
    FensterZustand zustand_;
    Steuerlisten listen_;
    MatrixGeometrie geometrie_;
    KonfigurationsAbbild abbild_;
    Anschlusswerte werte_;
    PasswortSpeicher passwort_;
    std::unique_ptr<TKonfigurationsAnsicht> konfigurationsAnsicht_;
    QString hilfedatei_;
    std::array<QString, 5> berechtigungsNamen_;
    std::array<QString, 6> dienstNamen_;
    std::unique_ptr<Uebertragung> uebertragung_;
    std::unique_ptr<LeseAnbindung> leseAnbindung_;
    std::unique_ptr<LeseSequenz> lesen_;
    SekundenTakt* takt_ = nullptr;        // child of the window
    SeitenWechsel* seitenWechsel_ = nullptr; // child of the window
    InfoAnimation* animation_ = nullptr;  // child of the window
    // Last, so that it goes first: its prompt and page hold on to the members above.
    std::unique_ptr<KonfigurierAnbindung> konfigurieren_;
};
