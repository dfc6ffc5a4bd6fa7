#pragma once

#include "views/FormularSpalten.h"
#include "views/MatrixGeometrie.h"

#include <array>
#include <functional>
#include <memory>

class KonfigurationsAbbild;
class QCheckBox;
class QLabel;
class QWidget;

namespace Ui {
class MSNParametrierung;
class TabAnklopfen;
class TabKonfiguration;
class TabZuordnung;
class abParametrierung;
}
class AnschlussParameter;
class GrundParameter;
class Uebersicht;
struct Anschlusswerte;

// Everything that shows and edits the configuration image: the four overview pages, the
// editors "Grund-Parameter" and "Anschluß-Parameter" and the call-waiting list.
// Works on the page widgets the window made from the forms, so it runs without the
// window as well.
class KonfigurationsAnsicht
{
public:
    struct Seiten
    {
        const Ui::TabKonfiguration& Konfiguration;
        const Ui::TabZuordnung& Zuordnung;
        const Ui::TabAnklopfen& Anklopfen;
        const Ui::MSNParametrierung& GrundParameter;
        const Ui::abParametrierung& AnschlussParameter;
        // The two editor sub-pages themselves, to tell which one is shown.
        const QWidget* GrundParameterSeite;
        const QWidget* AnschlussParameterSeite;
        // Pages whose per-extension controls follow the number of ports.
        const QWidget& Gebuehren;
        const QWidget& Kurzwahlen;
        // The pages the first four forms are set up on, which declare the columns.
        const QWidget& KonfigurationsSeite;
        const QWidget& ZuordnungsSeite;
        const QWidget& BerechtigungsSeite;
        const QWidget& AnklopfSeite;
    };

    // The geometry is kept by reference (the window measures it once its pages exist);
    // ruhezustand: true while no device sequence runs (the forwarding field then sets
    // its condition list as the user types).
    KonfigurationsAnsicht(const Seiten& seiten, KonfigurationsAbbild& abbild,
                           Anschlusswerte& werte, const MatrixGeometrie& geometrie,
                           std::function<bool()> ruhezustand = [] { return true; });
    ~KonfigurationsAnsicht();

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

private:
    void FremdeSeitenAnpassen();

    const QWidget* grundParameterSeite_;
    const QWidget* anschlussParameterSeite_;
    // Designations on "Gebühren" and the boxes on "Kurzwahlen", extension 21 first.
    JeAnschluss<QLabel> gebuehrenBezeichnungen_;
    JeAnschluss<QCheckBox> kurzwahlBoxen_;
    JeAnschluss<QCheckBox> babyRufBoxen_;
    KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    std::unique_ptr<Uebersicht> uebersicht_;
    std::unique_ptr<GrundParameter> grund_;
    std::unique_ptr<AnschlussParameter> anschluss_;
};
