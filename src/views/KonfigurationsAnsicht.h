#pragma once

#include "views/MatrixGeometrie.h"

#include <functional>
#include <memory>

class KonfigurationsAbbild;
class QWidget;
class TAnschlussParameter;
class TGrundParameter;
class TUebersicht;
struct Anschlusswerte;

// Everything that shows and edits the configuration image: the four overview pages, the
// editors "Grund-Parameter" and "Anschluß-Parameter" and the call-waiting list.
// Works on the page widgets the window made from the forms, so it runs without the
// window as well.
class TKonfigurationsAnsicht
{
public:
    struct Seiten
    {
        QWidget* Konfiguration = nullptr;
        QWidget* Zuordnung = nullptr;
        QWidget* Berechtigungen = nullptr;
        QWidget* Anklopfen = nullptr;
        QWidget* GrundParameter = nullptr;   // MSNParametrierung
        QWidget* AnschlussParameter = nullptr; // abParametrierung
        // Where the controls of the other pages that follow the number of ports are
        // found ("Gebühren", "Kurzwahlen"); may be null.
        QWidget* Fenster = nullptr;
    };

    // The geometry is kept by reference (the window measures it once its pages exist);
    // ruhezustand: true while no device sequence runs (the forwarding field then sets
    // its condition list as the user types).
    TKonfigurationsAnsicht(const Seiten& seiten, KonfigurationsAbbild& abbild,
                           Anschlusswerte& werte, const MatrixGeometrie& geometrie,
                           std::function<bool()> ruhezustand = [] { return true; });
    ~TKonfigurationsAnsicht();

    // After a base block has arrived or a configuration file has been loaded: sets the
    // derived values of the image, shows the block, adapts the pages to the ports and
    // firmware, and loads "Grund-Parameter".
    void GrundkonfigurationAnzeigen();
    // After the terminal block (always after GrundkonfigurationAnzeigen): shows it, sets
    // the working values and loads "Anschluß-Parameter".
    void EndgeraetekonfigurationAnzeigen();

    void GrundParameterLaden();
    void GrundParameterUebernehmen();
    void AnschlussParameterLaden();
    void AnschlussParameterUebernehmen();

    // The sub-page of "Anlagen-Parameter" now shown (also called before saving and
    // configuring, so that pending edits reach the image). Pages other than the two
    // editors are left alone.
    void ParametrierungPageChange(const QWidget* aktiveSeite);
    // Before configuring and saving: the pending edits of both editors reach the image,
    // whichever sub-page is shown.
    void ParameterUebernehmen(const QWidget* aktiveSeite);
    // The main page "Anlagen-Parameter" became visible with this sub-page active.
    void AnlagenParameterGezeigt(const QWidget* aktiveSeite);

    TUebersicht& Uebersicht() { return *uebersicht_; }

private:
    void FremdeSeitenAnpassen();

    Seiten seiten_;
    KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    std::unique_ptr<TUebersicht> uebersicht_;
    std::unique_ptr<TGrundParameter> grund_;
    std::unique_ptr<TAnschlussParameter> anschluss_;
};
