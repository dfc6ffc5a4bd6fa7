#include "views/KonfigurationsAnsicht.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/AnschlussParameter.h"
#include "views/GrundParameter.h"
#include "views/Steuerelement.h"
#include "views/Uebersicht.h"

#include <QCheckBox>
#include <QLabel>

TKonfigurationsAnsicht::TKonfigurationsAnsicht(const Seiten& seiten, KonfigurationsAbbild& abbild,
                                               Anschlusswerte& werte,
                                               const MatrixGeometrie& geometrie,
                                               std::function<bool()> ruhezustand)
    : seiten_(seiten), abbild_(abbild), werte_(werte),
      uebersicht_(std::make_unique<TUebersicht>(
          TUebersicht::Seiten{seiten.Konfiguration, seiten.Zuordnung, seiten.Berechtigungen,
                              seiten.Anklopfen},
          geometrie))
{
    grund_ = std::make_unique<TGrundParameter>(seiten.GrundParameter, abbild, werte, *uebersicht_);
    // The "Gebühren" page may be built after this object; look its labels up when needed.
    auto einheitenLabel = [fenster = seiten.Fenster](int k) {
        return Steuerelement<QLabel>(fenster, QStringLiteral("Einheiten%1").arg(20 + k));
    };
    anschluss_ = std::make_unique<TAnschlussParameter>(seiten.AnschlussParameter, abbild, werte,
                                                       *uebersicht_, einheitenLabel,
                                                       std::move(ruhezustand));
}

TKonfigurationsAnsicht::~TKonfigurationsAnsicht() = default;

void TKonfigurationsAnsicht::GrundkonfigurationAnzeigen()
{
    uebersicht_->GrundkonfigurationZeigen(abbild_, werte_);
    grund_->AnlageAnpassen();
    anschluss_->AnlageAnpassen();
    FremdeSeitenAnpassen();
    GrundParameterLaden();
}

void TKonfigurationsAnsicht::FremdeSeitenAnpassen()
{
    for (int k = 1; k <= KonfigurationsAbbild::MaxAnschluesse; ++k) {
        const bool vorhanden = k <= abbild_.AnzahlAnschluesse();
        const QString n = QString::number(20 + k);
        if (auto* bezeichnung = Steuerelement<QLabel>(seiten_.Fenster, QStringLiteral("Bezeichnung") + n + u'c'))
            bezeichnung->setEnabled(vorhanden);
        for (const auto& name : {QStringLiteral("Kurzwahl"), QStringLiteral("BabyRuf")})
            if (auto* box = Steuerelement<QCheckBox>(seiten_.Fenster, name + n))
                box->setEnabled(vorhanden);
    }
}

void TKonfigurationsAnsicht::EndgeraetekonfigurationAnzeigen()
{
    uebersicht_->EndgeraetekonfigurationZeigen(abbild_, werte_);
    AnschlussParameterLaden();
}

void TKonfigurationsAnsicht::GrundParameterLaden()
{
    grund_->GrundParameterLaden();
}

void TKonfigurationsAnsicht::GrundParameterUebernehmen()
{
    grund_->GrundParameterUebernehmen();
}

void TKonfigurationsAnsicht::AnschlussParameterLaden()
{
    // The assignment boxes of "Grund-Parameter" follow the working values, which a
    // terminal display has just renewed.
    grund_->ZuordnungLaden();
    anschluss_->AnschlussParameterLaden();
}

void TKonfigurationsAnsicht::AnschlussParameterUebernehmen()
{
    anschluss_->AnschlussParameterUebernehmen();
}

void TKonfigurationsAnsicht::ParametrierungPageChange(const QWidget* aktiveSeite)
{
    if (aktiveSeite == seiten_.GrundParameter) {
        AnschlussParameterUebernehmen();
        GrundParameterUebernehmen();
        GrundParameterLaden();
    } else if (aktiveSeite == seiten_.AnschlussParameter) {
        GrundParameterUebernehmen();
        AnschlussParameterUebernehmen();
        AnschlussParameterLaden();
    }
}

void TKonfigurationsAnsicht::ParameterUebernehmen(const QWidget* aktiveSeite)
{
    if (aktiveSeite == seiten_.GrundParameter || aktiveSeite == seiten_.AnschlussParameter) {
        ParametrierungPageChange(aktiveSeite);
        return;
    }
    GrundParameterUebernehmen();
    AnschlussParameterUebernehmen();
}

void TKonfigurationsAnsicht::AnlagenParameterGezeigt(const QWidget* aktiveSeite)
{
    if (aktiveSeite == seiten_.GrundParameter)
        GrundParameterLaden();
    else
        AnschlussParameterLaden();
}
