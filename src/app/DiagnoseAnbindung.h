#pragma once

#include "aufzeichnung/Aufzeichnung.h"
#include "charges/Anrufereignis.h"
#include "charges/liste/VerbindungsModell.h"
#include "views/FormularSpalten.h"

#include <QObject>
#include <QString>

#include <functional>

struct MatrixGeometrie;
class HauptSeiten;
class LeseSequenz;
class QImage;
class QLabel;
class QTabWidget;
class QWidget;

// The pages "Diagnosemodus" and "Verbindungen" over the recording of calls: opening one
// of them switches the recording on (and a read that asks for it), leaving them switches it
// off. The device's line states show as lamps and dialled numbers, every recorded call as
// a row of the list, completed with its charges. While the window sits in the tray,
// activity alerts the user as set on the program parameters page.
class DiagnoseAnbindung final : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        HauptSeiten& seiten;
        QTabWidget& mainPageControl;
        // Ready once the window has laid out its pages; read when a lamp is painted.
        const MatrixGeometrie& geometrie;
        Aufzeichnung& aufzeichnung;
        LeseSequenz& lesen;
        // Disabled while diagnostic mode is on: diagnostic mode would swallow its answers.
        QWidget& lesenButton;
        QWidget& zyklischNeuLesen;
        // The main window is hidden in the tray or minimised.
        std::function<bool()> fensterVerborgen;
        // ComboAktionDiagnose: 0 beep and alarm icon, 1 show the window, 2 both.
        std::function<int()> aktionDiagnose;
        // The start option "DIAGNOSE"; asked once, when the first read has completed.
        std::function<bool()> startMitDiagnose;
    };

    explicit DiagnoseAnbindung(const Teile& teile, QObject* parent = nullptr);

    const VerbindungsModell& Verbindungen() const { return modell_; }

    // The system beep; tests count instead.
    void PiepenSetzen(std::function<void()> piepen) { piepen_ = std::move(piepen); }

public slots:
    // The page change signals of the main page control (the user's changes only).
    void SeiteVerlassen(int alteSeite);
    void SeiteGewaehlt(int neueSeite);
    // The window brought back from the tray: the recording runs exactly while the page
    // shown is the diagnostic page.
    void SeiteAbgleichen(int seite);
    // The tray icon shows "SMALL" again: the next report alerts anew.
    void AlarmBeendet() { alarmGezeigt_ = false; }

signals:
    // Setting 0: the tray icon is to show "SMALL-ALARM".
    void alarm();
    // Settings 1 and 2: the window is to be restored and brought to the front; the
    // diagnostic page is already the active one.
    void fensterZeigen();
    // The user clicked the row of a marked call: the user has seen its alert.
    void markierteZeileAngeklickt();

private:
    void Einschalten();
    void LesenAbgeschlossen();
    void Alarmieren();
    void LampeZeichnen(int zeile, int spalte, bool an);
    void LampeMalen(const std::function<void(QImage&, const MatrixGeometrie&)>& malen);
    void NummerZeigen(int nebenstelle, const QString& text);
    void AnrufZeigen(int eintrag, const Anrufereignis& anruf);
    void AnrufAbrechnen(int eintrag, const Anrufereignis& anruf);

    HauptSeiten& seiten_;
    QTabWidget& mainPageControl_;
    const MatrixGeometrie& geometrie_;
    Aufzeichnung& aufzeichnung_;
    QWidget& lesenButton_;
    QWidget& zyklischNeuLesen_;
    std::function<bool()> fensterVerborgen_;
    std::function<int()> aktionDiagnose_;
    std::function<bool()> startMitDiagnose_;
    std::function<void()> piepen_;
    VerbindungsModell modell_;
    JeAnschluss<QLabel> nummern_{};

    bool ersteLesung_ = true;
    bool alarmGezeigt_ = false;
};
