/*
 * Joins the overview pages and the two parameter editors to one shared image and one set of
 * working values, and fixes the order in which they load and apply. A display call first goes to
 * the overview and then reloads an editor. A page change takes the edits of both editors into the
 * image before the shown editor is loaded again. The pages for charges and speed dialling have no
 * editor here; their controls are just switched to match the number of ports.
 */
#include "views/KonfigurationsAnsicht.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/AnschlussParameter.h"
#include "views/GrundParameter.h"
#include "views/Uebersicht.h"

#include <QCheckBox>
#include <QLabel>

// The overview is built in the initializer list because both editors made in the body take a
// reference to it. It is also declared before them in the class, so it is destroyed after them.
KonfigurationsAnsicht::KonfigurationsAnsicht(const Seiten& seiten, KonfigurationsAbbild& abbild,
                                             Anschlusswerte& werte, const MatrixGeometrie& geometrie,
                                             std::function<bool()> ruhezustand)
    : grundParameterSeite_(seiten.GrundParameterSeite),
      anschlussParameterSeite_(seiten.AnschlussParameterSeite),
      gebuehrenBezeichnungen_(AnschlussSpalte<QLabel>(seiten.Gebuehren, FormularSpalte::Bezeichnung)),
      kurzwahlBoxen_(AnschlussSpalte<QCheckBox>(seiten.Kurzwahlen, FormularSpalte::Kurzwahl)),
      babyRufBoxen_(AnschlussSpalte<QCheckBox>(seiten.Kurzwahlen, FormularSpalte::BabyRuf)),
      abbild_(abbild), werte_(werte),
      uebersicht_(std::make_unique<Uebersicht>(
          Uebersicht::Seiten{seiten.Konfiguration, seiten.Zuordnung, seiten.Anklopfen,
                             seiten.KonfigurationsSeite, seiten.ZuordnungsSeite, seiten.BerechtigungsSeite,
                             seiten.AnklopfSeite},
          geometrie))
{
    grund_ = std::make_unique<GrundParameter>(seiten.GrundParameter, *seiten.GrundParameterSeite, abbild, werte,
                                              *uebersicht_);
    const JeAnschluss<QLabel> einheiten = AnschlussSpalte<QLabel>(seiten.Gebuehren, FormularSpalte::Einheiten);
    // The labels are captured by value, since the local array ends with the constructor while the
    // function lives on in the editor. k counts from 1, so k = 1 picks index 0.
    auto einheitenLabel = [einheiten](int k) { return einheiten[std::size_t(k - 1)]; };
    anschluss_ = std::make_unique<AnschlussParameter>(seiten.AnschlussParameter, abbild, werte, *uebersicht_,
                                                      einheitenLabel, std::move(ruhezustand));
}

// Defined here because deleting through the unique_ptr members needs the complete types, which the
// header merely declares.
KonfigurationsAnsicht::~KonfigurationsAnsicht() = default;

void KonfigurationsAnsicht::GrundkonfigurationAnzeigen()
{
    uebersicht_->GrundkonfigurationZeigen(abbild_, werte_);
    grund_->AnlageAnpassen();
    anschluss_->AnlageAnpassen();
    FremdeSeitenAnpassen();
    GrundParameterLaden();
}

void KonfigurationsAnsicht::FremdeSeitenAnpassen()
{
    // i counts from 0: with 4 ports the designations 0 to 3 are enabled, and from 4 on the
    // designation and both boxes are disabled.
    for (std::size_t i = 0; i < gebuehrenBezeichnungen_.size(); ++i) {
        const bool vorhanden = int(i) < abbild_.AnzahlAnschluesse();
        gebuehrenBezeichnungen_[i]->setEnabled(vorhanden);
        // The speed-dial boxes of a present extension are the selected row's business: it
        // keeps the baby-call boxes of a barred number off.
        if (!vorhanden) {
            kurzwahlBoxen_[i]->setEnabled(false);
            babyRufBoxen_[i]->setEnabled(false);
        }
    }
}

void KonfigurationsAnsicht::EndgeraetekonfigurationAnzeigen()
{
    uebersicht_->EndgeraetekonfigurationZeigen(abbild_, werte_);
    AnschlussParameterLaden();
}

void KonfigurationsAnsicht::GrundParameterLaden()
{
    grund_->GrundParameterLaden();
}

void KonfigurationsAnsicht::GrundParameterUebernehmen()
{
    grund_->GrundParameterUebernehmen();
}

void KonfigurationsAnsicht::AnschlussParameterLaden()
{
    // The assignment boxes of "Grund-Parameter" follow the working values, which a
    // terminal display has just renewed.
    grund_->ZuordnungLaden();
    anschluss_->AnschlussParameterLaden();
}

void KonfigurationsAnsicht::AnschlussParameterUebernehmen()
{
    anschluss_->AnschlussParameterUebernehmen();
}

void KonfigurationsAnsicht::ParametrierungPageChange(const QWidget* aktiveSeite)
{
    // The hidden editor applies first and the shown one last; the reload afterwards lets the shown
    // editor display the image with both sets of edits in it.
    if (aktiveSeite == grundParameterSeite_) {
        AnschlussParameterUebernehmen();
        GrundParameterUebernehmen();
        GrundParameterLaden();
    } else if (aktiveSeite == anschlussParameterSeite_) {
        GrundParameterUebernehmen();
        AnschlussParameterUebernehmen();
        AnschlussParameterLaden();
    }
}

void KonfigurationsAnsicht::ParameterUebernehmen(const QWidget* aktiveSeite)
{
    if (aktiveSeite == grundParameterSeite_ || aktiveSeite == anschlussParameterSeite_) {
        ParametrierungPageChange(aktiveSeite);
        return;
    }
    GrundParameterUebernehmen();
    AnschlussParameterUebernehmen();
}

void KonfigurationsAnsicht::AnlagenParameterGezeigt(const QWidget* aktiveSeite)
{
    // Unlike in ParametrierungPageChange, any page other than "Grund-Parameter" loads the
    // extension editor, and nothing is applied beforehand.
    if (aktiveSeite == grundParameterSeite_)
        GrundParameterLaden();
    else
        AnschlussParameterLaden();
}
