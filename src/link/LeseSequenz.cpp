#include "LeseSequenz.h"

#include "Gruppen.h"
#include "model/KonfigurationsAbbild.h"
#include "LeseFenster.h"
#include "Leitung.h"
#include "resources/Meldungen.h"
#include "Uebertragung.h"
#include "Warte.h"

namespace {

constexpr int FortschrittGrund = 30;
constexpr int FortschrittEndgeraete = 70;
constexpr int FortschrittGebuehren = 100;

// The device needs a moment after the charge block before it takes the next request.
constexpr int GebuehrenNachlaufMs = 100;

bool IstGebuehrenblock(const QByteArray& block)
{
    return block.size() > 1 && static_cast<std::uint8_t>(block[1]) == kGebuehrenKennung;
}

} // namespace

LeseSequenz::LeseSequenz(Leitung& leitung, Uebertragung& uebertragung, KonfigurationsAbbild& abbild,
                         LeseFenster& fenster, QObject* parent)
    : QObject(parent), leitung_(leitung), uebertragung_(uebertragung), abbild_(abbild), fenster_(fenster)
{
    connect(&leitung_, &Leitung::datenEmpfangen, this, &LeseSequenz::OnReceiveData);
}

void LeseSequenz::EmpfaengerSetzen(ProtokollZustand zustand, Empfaenger empfaenger)
{
    if (static_cast<std::size_t>(zustand) < empfaenger_.size())
        empfaenger_[zustand] = std::move(empfaenger);
}

void LeseSequenz::GrundkonfigurationAnfordern()
{
    Anfordern(MeldungGrundkonfigurationLesen, pzGrundkonfiguration, Befehl::GrundkonfigurationLesen);
}

void LeseSequenz::EndgeraetekonfigurationAnfordern()
{
    Anfordern(MeldungEndgeraetekonfigurationLesen, pzEndgeraetekonfiguration,
              Befehl::EndgeraetekonfigurationLesen);
}

void LeseSequenz::GebuehrenAnfordern()
{
    Anfordern(MeldungGebuehrenLesen, pzGebuehreninformationen, Befehl::GebuehrenLesen);
}

void LeseSequenz::Anfordern(int meldung, ProtokollZustand zustand, const Rahmen& befehl)
{
    fenster_.StatusMeldung(meldung, ArtFortschritt);
    if (zustand == pzGrundkonfiguration)
        fenster_.SteuerelementeFreigeben(false);
    // Set before sending: an early answer must already be dispatched in the new state.
    zustand_ = zustand;
    uebertragung_.RahmenSenden(befehl);
    fenster_.AntwortZeitAufziehen();
}

void LeseSequenz::OnReceiveData(const QByteArray& block)
{
    fenster_.AntwortZeitAbschalten();
    if (fenster_.WindowsBeendet())
        return;
    switch (zustand_) {
    case pzGrundkonfiguration:
        GrundkonfigurationEmpfangen(block);
        break;
    case pzEndgeraetekonfiguration:
        EndgeraetekonfigurationEmpfangen(block);
        break;
    case pzGebuehreninformationen:
        GebuehrenEmpfangen(block);
        break;
    case pzKurzwahlBeginn:
    case pzKurzwahlEintrag:
    case pzDiagnose:
        if (empfaenger_[zustand_])
            empfaenger_[zustand_](block);
        break;
    default:
        break;
    }
}

void LeseSequenz::Entpacken(const QByteArray& block, std::size_t beginn, std::size_t groesse,
                            int rohlaenge)
{
    const auto bereich = abbild_.Bereich(beginn, groesse);
    BlockKopieren(bereich, block);
    GruppenEntpacken(bereich, rohlaenge);
}

void LeseSequenz::GrundkonfigurationEmpfangen(const QByteArray& block)
{
    fenster_.FortschrittSetzen(FortschrittGrund);
    Entpacken(block, KonfigurationsAbbild::GrundkonfigurationBeginn,
              KonfigurationsAbbild::GrundkonfigurationGroesse, Rohlaenge::Grundkonfiguration);
    // The firmware gate must not depend on what the display does with the block.
    abbild_.AbgeleiteteWerteSetzen();
    fenster_.GrundkonfigurationAnzeigen();
    if (abbild_.FirmwareNummer() < MindestFirmware) {
        fenster_.StatusMeldung(MeldungFirmwareZuAlt, ArtFehler);
        // Left idle with "Lesen" usable, so that the user can read again after the
        // system has been updated, without restarting the program.
        zustand_ = pzRuhe;
        fenster_.FortschrittSetzen(0);
        fenster_.NurLesenHilfeBeendenFreigeben();
        return;
    }
    EndgeraetekonfigurationAnfordern();
}

void LeseSequenz::EndgeraetekonfigurationEmpfangen(const QByteArray& block)
{
    fenster_.FortschrittSetzen(FortschrittEndgeraete);
    Entpacken(block, KonfigurationsAbbild::EndgeraetekonfigurationBeginn,
              KonfigurationsAbbild::EndgeraetekonfigurationGroesse, Rohlaenge::Endgeraetekonfiguration);
    fenster_.EndgeraetekonfigurationAnzeigen();
    GebuehrenAnfordern();
}

void LeseSequenz::GebuehrenEmpfangen(const QByteArray& block)
{
    if (!fenster_.VerbindungOffen())
        fenster_.FortschrittSetzen(FortschrittGebuehren);
    Warte(GebuehrenNachlaufMs);
    if (!IstGebuehrenblock(block)) {
        // Anything else would overwrite the charge counters in memory with garbage.
        // The user is told and can read again.
        zustand_ = pzRuhe;
        fenster_.FortschrittSetzen(0);
        fenster_.StatusMeldung(MeldungKommunikationsfehler, ArtFehler, leitung_.portName());
        fenster_.SteuerelementeFreigeben(true);
        return;
    }
    Entpacken(block, KonfigurationsAbbild::GebuehreninformationenBeginn,
              KonfigurationsAbbild::GebuehreninformationenGroesse, Rohlaenge::Gebuehreninformationen);
    fenster_.GebuehrenAuswerten();
    fenster_.LesenAbgeschlossen();
    fenster_.SteuerelementeFreigeben(true);
    fenster_.FortschrittSetzen(0);
    zustand_ = pzRuhe;
}
