#pragma once

#include "link/SerielleGeraete.h"

#include <QObject>
#include <QString>

#include <functional>

class AnschlussWahl;
class AntwortUeberwachung;
class Leitungsfuehrung;
class Einstellungen;
class QTabWidget;
class QWidget;
class SequenzAnzeige;
class ZyklischesLesen;
namespace Ui {
class TabINIDatei;
}

// The page "Programm-Parameter": the program's own settings. Every change the user makes
// is written to the settings file at once and takes effect at once; filling the controls
// at start writes nothing.
class ProgrammParameter : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        Ui::TabINIDatei& seite;
        QTabWidget& mainPageControl; // laid out anew after a font change
        QWidget& fenster;            // gets the chosen font
        ZyklischesLesen& zyklus;
        AntwortUeberwachung& antwort;
        AnschlussWahl& anschluss;
        // A port change is a job on the line's queue.
        Leitungsfuehrung& fuehrung;
        SequenzAnzeige& anzeige;
        QString iniDateiname;
        GeraeteQuelle geraete;
    };

    explicit ProgrammParameter(Teile teile, QObject* parent = nullptr);

    // At start, before the port is opened: the answer times, the diagnostic action and the
    // print border.
    void Lesen(const Einstellungen& einstellungen);
    // At start, once the port has opened (a start that stops earlier keeps the defaults):
    // the cycle time, and the font, which the window takes on at once.
    void ZyklusUndSchriftLesen(const Einstellungen& einstellungen);

    void COMSchnittstelleChange(int eintrag);
    void ComboAktionDiagnoseChange(int eintrag);
    void WartezeitEingabeChange(const QString& text);
    void WarteZeitStoerungChange(const QString& text);
    void FontComboBoxChange(int eintrag);
    void CheckBoxDruckenMitRandClick(bool angehakt);
    // Opens the list of serial devices for the port chosen in "Anschluß".
    void ZuordnenButtonClick();
    // Shows behind each port the device the settings file puts there.
    void AnschlussListeFuellen();

signals:
    // The settings file refused a write ("Kann nicht nach ... schreiben").
    void schreibFehler(const QString& meldung);

private:
    void Wechseln(const QString& anschluss, bool meldungLoeschen);
    void Verbinden();
    void Zuordnen(const QString& anschluss, const QString& geraetePfad);
    // Runs the write; false (and schreibFehler) when the file refused it.
    bool Schreiben(const std::function<void(Einstellungen&)>& schreiben);

    Teile t_;
};
