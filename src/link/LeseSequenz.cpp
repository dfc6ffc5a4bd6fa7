#include "LeseSequenz.h"

#include "AntwortUeberwachung.h"
#include "Gruppen.h"
#include "Leitung.h"
#include "Leitungsfuehrung.h"
#include "SequenzAnzeige.h"
#include "Uebertragung.h"
#include "Warte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/FirmwareStufen.h"
#include "resources/Meldungen.h"

namespace {

constexpr int FortschrittGrund = 30;
constexpr int FortschrittEndgeraete = 70;
constexpr int FortschrittGebuehren = 100;
constexpr int FortschrittSkala = 100;

// The device needs a moment after the charge block before it takes the next request.
constexpr int GebuehrenNachlaufMs = 100;

// Only the whole answer counts: the first part of an answer split by a pause on the line
// carries the code as well, and unpacked over the full length it would turn the stale
// rest of the area into the counters of the higher extensions.
bool IstGebuehrenblock(const QByteArray& block)
{
    return block.size() >= Rohlaenge::Gebuehreninformationen
           && static_cast<std::uint8_t>(block[1]) == kGebuehrenKennung;
}

} // namespace

LeseSequenz::LeseSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung,
                         KonfigurationsAbbild& abbild, SequenzAnzeige& anzeige,
                         AntwortUeberwachung& antwort, QObject* parent)
    : QObject(parent), fuehrung_(fuehrung), uebertragung_(uebertragung), abbild_(abbild),
      anzeige_(anzeige), antwort_(antwort)
{
    fuehrung_.EmpfaengerSetzen(pzGrundkonfiguration, [this](const QByteArray& b) { GrundkonfigurationEmpfangen(b); });
    fuehrung_.EmpfaengerSetzen(pzEndgeraetekonfiguration,
                               [this](const QByteArray& b) { EndgeraetekonfigurationEmpfangen(b); });
    fuehrung_.EmpfaengerSetzen(pzGebuehreninformationen, [this](const QByteArray& b) { GebuehrenEmpfangen(b); });
    connect(&antwort_, &AntwortUeberwachung::wiederholen, this, &LeseSequenz::Wiederholen);
    connect(&antwort_, &AntwortUeberwachung::ausgeblieben, this, &LeseSequenz::AntwortAusgeblieben);
}

void LeseSequenz::GrundkonfigurationAnfordern()
{
    if (!fuehrung_.Belegen(this))
        return;
    ganz_ = true;
    Anfordern(MeldungGrundkonfigurationLesen, pzGrundkonfiguration, Befehl::GrundkonfigurationLesen);
}

// The one retry belongs to the job whose answer stayed out and ends with it (every end
// switches the watch off): a whole new read on the line that job holds, whatever request
// had been pending, a speed-dial entry among them.
void LeseSequenz::Wiederholen()
{
    if (!fuehrung_.Belegt())
        return;
    fuehrung_.Uebernehmen(this);
    if (leitungPruefen_ && !leitungPruefen_()) {
        Beenden();
        emit lesenAbgebrochen();
        return;
    }
    // A port on the network opened anew takes its time; a request sent before it is open
    // would be lost. The read keeps the line meanwhile; a failed opening has told the user.
    Leitung& leitung = fuehrung_.Anschluss();
    if (leitung.Verbindet()) {
        connect(&leitung, &Leitung::oeffnungBeendet, this, [this](bool offen) {
            if (!fuehrung_.BelegtVon(this))
                return;
            if (offen) {
                GrundkonfigurationAnfordern();
                return;
            }
            Beenden();
            emit lesenAbgebrochen();
        }, Qt::SingleShotConnection);
        return;
    }
    GrundkonfigurationAnfordern();
}

void LeseSequenz::EndgeraetekonfigurationAnfordern()
{
    Anfordern(MeldungEndgeraetekonfigurationLesen, pzEndgeraetekonfiguration,
              Befehl::EndgeraetekonfigurationLesen);
}

bool LeseSequenz::GebuehrenAnfordern(bool fuerAnruf)
{
    // Within a whole read the line is ours already; alone, the line must be taken, or a
    // missing answer would be nobody's to report.
    if (!fuehrung_.Belegen(this))
        return false;
    fuerAnruf_ = fuerAnruf;
    Anfordern(MeldungGebuehrenLesen, pzGebuehreninformationen, Befehl::GebuehrenLesen);
    return true;
}

void LeseSequenz::Anfordern(int meldung, ProtokollZustand zustand, const Rahmen& befehl)
{
    anzeige_.StatusMeldung(meldung, ArtFortschritt);
    if (zustand == pzGrundkonfiguration) {
        anzeige_.SteuerelementeFreigeben(false);
        // A configure sequence before may have left its own scale on the bar.
        anzeige_.FortschrittMaximumSetzen(FortschrittSkala);
    }
    // Set before sending: an early answer must already be dispatched in the new state.
    fuehrung_.ZustandSetzen(zustand);
    uebertragung_.RahmenSenden(befehl);
    antwort_.Aufziehen();
}

// Idle with the controls given back; the busy switch leaves out what the image does not
// allow (an old firmware, an incomplete configuration).
void LeseSequenz::Beenden(int fortschritt)
{
    ganz_ = false;
    fuerAnruf_ = false;
    antwort_.Abschalten();
    fuehrung_.ZustandSetzen(pzRuhe);
    anzeige_.SteuerelementeFreigeben(true);
    anzeige_.FortschrittSetzen(fortschritt);
    fuehrung_.Freigeben(this);
}

void LeseSequenz::AntwortAusgeblieben()
{
    // The watch is shared by every sequence that waits for answers: a miss while another
    // one holds the line is that one's to handle.
    if (!fuehrung_.BelegtVon(this))
        return;
    anzeige_.StatusMeldung(MeldungKommunikationsfehler, ArtFehler, fuehrung_.Anschluss().PortName());
    Beenden();
    emit lesenAbgebrochen();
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
    // Only the answer to our own request: the state alone says nothing while no read runs
    // (it starts as pzGrundkonfiguration), and a stray block would overwrite the image and
    // send the next request on a line nobody holds.
    if (!fuehrung_.BelegtVon(this))
        return;
    // From here until the charge block the image mixes this read with the last one, and
    // must not be written back.
    abbild_.VollstaendigSetzen(false);
    abbild_.GeleseneAnlageSetzen({});
    anzeige_.FortschrittSetzen(FortschrittGrund);
    Entpacken(block, KonfigurationsAbbild::GrundkonfigurationBeginn,
              KonfigurationsAbbild::GrundkonfigurationGroesse, Rohlaenge::Grundkonfiguration);
    // The firmware gate must not depend on what the display does with the block.
    abbild_.AbgeleiteteWerteSetzen();
    emit grundkonfigurationGelesen();
    if (abbild_.FirmwareNummer() < FirmwareMindestens) {
        anzeige_.StatusMeldung(MeldungFirmwareZuAlt, ArtFehler);
        // Left idle with "Lesen" usable, so that the user can read again after the
        // system has been updated, without restarting the program.
        Beenden();
        return;
    }
    EndgeraetekonfigurationAnfordern();
}

void LeseSequenz::EndgeraetekonfigurationEmpfangen(const QByteArray& block)
{
    if (!fuehrung_.BelegtVon(this))
        return;
    anzeige_.FortschrittSetzen(FortschrittEndgeraete);
    Entpacken(block, KonfigurationsAbbild::EndgeraetekonfigurationBeginn,
              KonfigurationsAbbild::EndgeraetekonfigurationGroesse, Rohlaenge::Endgeraetekonfiguration);
    emit endgeraetekonfigurationGelesen();
    GebuehrenAnfordern();
}

void LeseSequenz::GebuehrenEmpfangen(const QByteArray& block)
{
    // A block during the pause after the answer belongs to nothing that was asked.
    if (!fuehrung_.BelegtVon(this) || nachlauf_.Laeuft())
        return;
    nachlauf_ = GebuehrenAbschliessen(block);
}

Ablauf LeseSequenz::GebuehrenAbschliessen(QByteArray block)
{
    if (!fuerAnruf_)
        anzeige_.FortschrittSetzen(FortschrittGebuehren);
    co_await Warte(GebuehrenNachlaufMs, uebertragung_.Uhr());
    if (!IstGebuehrenblock(block)) {
        // Anything else would overwrite the charge counters in memory with garbage.
        // The user is told and can read again.
        anzeige_.StatusMeldung(MeldungKommunikationsfehler, ArtFehler, fuehrung_.Anschluss().PortName());
        Beenden();
        emit lesenAbgebrochen();
        co_return;
    }
    Entpacken(block, KonfigurationsAbbild::GebuehreninformationenBeginn,
              KonfigurationsAbbild::GebuehreninformationenGroesse, Rohlaenge::Gebuehreninformationen);
    abbild_.VollstaendigSetzen(true);
    abbild_.GeleseneAnlageSetzen({abbild_.FirmwareNummer(), abbild_.AnzahlAnschluesse()});
    emit gebuehrenGelesen();
    emit lesenAbgeschlossen();
    Beenden();
}
