/*
 * Writes the configuration image to the telephone system as a chain of coroutines. A click leads
 * through the password prompt to a job queued for the line; the job takes the line, checks the
 * image against the device that was read and then sends the base block, the extension records, the
 * end message and, if wanted, the charge units. Each step is awaited before the next one starts.
 * The firmware number of the device that was read decides the record length, message lengths and
 * pauses.
 */
#include "KonfigurierSequenz.h"

#include "BefristeteVerbindung.h"
#include "Leitung.h"
#include "Leitungsfuehrung.h"
#include "Nachrichten.h"
#include "SequenzAnzeige.h"
#include "Uebertragung.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsPruefung.h"
#include "model/Nebenstellen.h"
#include "resources/Meldungen.h"

#include <algorithm>
#include <array>

namespace {

// Unit bytes after the block code: 8 extensions at 2.00 and later, the whole charge
// area of the older firmware otherwise.
constexpr int kEinheitenNachrichtLaenge = 17;
constexpr int kEinheitenNachrichtLaengeAlt = 129;

bool Schnell(int firmwareNummer)
{
    return firmwareNummer >= FirmwareErweitert;
}

// Record bytes 0..SatzLaenge-2 at 2.00 and later, 0..SatzLaenge-4 before: the message
// type takes one byte of the count.
int SatzNachrichtLaenge(int firmwareNummer, int satzLaenge)
{
    // With a record length of 100, the newer firmware gets the type byte and record bytes 0 to 98,
    // the older one the type byte and bytes 0 to 96.
    return Schnell(firmwareNummer) ? satzLaenge : satzLaenge - 2;
}

int EinheitenNachrichtLaenge(int firmwareNummer)
{
    return Schnell(firmwareNummer) ? kEinheitenNachrichtLaenge : kEinheitenNachrichtLaengeAlt;
}

} // namespace

KonfigurierSequenz::KonfigurierSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung,
                                       KonfigurationsAbbild& abbild, SequenzAnzeige& anzeige,
                                       KonfigurierVorgaben& vorgaben, QObject* parent)
    : QObject(parent)
    , fuehrung_(fuehrung)
    , uebertragung_(uebertragung)
    , abbild_(abbild)
    , anzeige_(anzeige)
    , vorgaben_(vorgaben)
{
}

int KonfigurierSequenz::FortschrittMaximum(int firmwareNummer, int anzahlAnschluesse, int satzLaenge,
                                           bool einheiten)
{
    const int maximum = (satzLaenge - 2) * anzahlAnschluesse + kGrundkonfigurationNachrichtLaenge;
    return einheiten ? maximum + EinheitenNachrichtLaenge(firmwareNummer) : maximum;
}

void KonfigurierSequenz::OnSchreibenClick()
{
    // One prompt and one transfer at a time; a second would only send the same again.
    if (!abbild_.Vollstaendig() || fragt_ || fuehrung_.BelegtVon(this) || fuehrung_.Wartet(this))
        return;
    // Set before the prompt is opened, since the answer can come at once when no password is set;
    // set afterwards, it would stay true and block every later click.
    fragt_ = true;
    PasswortPruefen([this](KonfigurierVorgaben::Freigabe freigabe) {
        fragt_ = false;
        // A job of this sequence may have been queued while the prompt was open, so this is tested
        // again.
        if (freigabe == KonfigurierVorgaben::Freigabe::Weiter && !fuehrung_.Wartet(this))
            fuehrung_.Einreihen({this, [this] { return Konfigurieren(); }});
    });
}

void KonfigurierSequenz::PasswortPruefen(KonfigurierVorgaben::Bescheid bescheid)
{
    vorgaben_.PasswortPruefen([this, bescheid = std::move(bescheid)](KonfigurierVorgaben::Freigabe freigabe) {
        if (freigabe == KonfigurierVorgaben::Freigabe::Falsch)
            anzeige_.StatusMeldung(MeldungFalschesPasswort, ArtFehler);
        bescheid(freigabe);
    });
}

Ablauf KonfigurierSequenz::Konfigurieren()
{
    // Completeness is checked again because the job may have waited in the queue. An incomplete
    // image returns before the line is taken, so there is nothing to release.
    if (!abbild_.Vollstaendig() || !fuehrung_.Belegen(this))
        co_return;
    // The device takes records of its own firmware's length only, and a file may come from
    // another device: sent as it stands, it would leave this one half-configured.
    if (const QString abgelehnt = AnlagePruefen(abbild_.Daten(), abbild_.GeleseneAnlage()); !abgelehnt.isEmpty()) {
        anzeige_.StatusMeldung(MeldungKonfigurationAbgelehnt, ArtFehler, abgelehnt);
        // A way out after the line was taken has to give it back, or it would stay held by this
        // sequence.
        fuehrung_.Freigeben(this);
        co_return;
    }
    co_await Uebertragen();
    fuehrung_.Freigeben(this);
}

Warte KonfigurierSequenz::Pausieren(int millisekunden) const
{
    return Warte(millisekunden, uebertragung_.Uhr());
}

Ablauf KonfigurierSequenz::Uebertragen()
{
    vorgaben_.ParameterUebernehmen();
    anzeige_.SteuerelementeFreigeben(false);
    fuehrung_.ZustandSetzen(pzRuhe);
    anzeige_.StatusMeldung(MeldungGrundkonfigurationUebertragen, ArtFortschritt);

    // Read once, so that the bar's maximum and the choice to send the units agree even if the box
    // is changed during the transfer.
    const bool einheiten = vorgaben_.EinheitenUebertragen();
    const Anlagenkennung& anlage = abbild_.GeleseneAnlage();
    const int maximum = FortschrittMaximum(anlage.firmwareNummer, anlage.anzahlAnschluesse, SatzLaenge(), einheiten);
    anzeige_.FortschrittMaximumSetzen(maximum);
    fortschritt_ = 0;
    // Filler positions advance the bar as well, so it would run past its maximum.
    const BefristeteVerbindung fortschritt(
        connect(&uebertragung_, &Uebertragung::byteGesendet, this, [this, maximum] {
            fortschritt_ = std::min(fortschritt_ + 1, maximum);
            anzeige_.FortschrittSetzen(fortschritt_);
        }));

    // An error does not stop the sequence; it only decides the closing message. The flag is
    // declared before the connection that refers to it and so outlives it.
    bool schreibfehler = false;
    const BefristeteVerbindung fehlerWache(
        connect(&uebertragung_, &Uebertragung::meldung, this, [&schreibfehler] { schreibfehler = true; }));

    co_await GrundkonfigurationSenden();
    for (int k = 1; k <= anlage.anzahlAnschluesse; ++k)
        co_await AnschlussSenden(k);
    co_await uebertragung_.BlockSenden(kEndeNachricht, static_cast<int>(kEndeNachricht.size()));
    co_await Pausieren(Pause());
    if (einheiten)
        co_await EinheitenSenden();
    co_await Pausieren(kNachlaufMs);

    // Cleared only after a clean transfer: a lost message must not end looking like success.
    if (schreibfehler)
        anzeige_.StatusMeldung(MeldungSchnittstelleSchreibenFehler, ArtFehler, fuehrung_.Anschluss().PortName());
    else
        anzeige_.StatusMeldung(MeldungKeine, ArtNormal);
    // The value goes down before the maximum is reset, so it does not stand above the new maximum
    // of 100.
    anzeige_.FortschrittSetzen(0);
    anzeige_.FortschrittMaximumSetzen(kFortschrittStandard);
    anzeige_.SteuerelementeFreigeben(true);
}

Ablauf KonfigurierSequenz::GrundkonfigurationSenden()
{
    // The block goes out straight from the image, so its type byte has to be put there first.
    abbild_[KonfigurationsAbbild::OffsetGrundBlockcode] = Nachrichtentyp::Grundkonfiguration;
    co_await uebertragung_.BlockSenden(abbild_.Daten(), kGrundkonfigurationNachrichtLaenge);
    co_await Pausieren(Pause());
}

Ablauf KonfigurierSequenz::AnschlussSenden(int k)
{
    anzeige_.StatusMeldung(MeldungAnschlussKonfigurieren, ArtFortschritt, QString::number(Nebenstellennummer(k)));
    const int satzLaenge = SatzLaenge();
    // Sized for the long record, so the short one fits too. The buffer lives in the coroutine's
    // frame and stays valid while the sending is awaited.
    std::array<std::uint8_t, 1 + KonfigurationsAbbild::SatzLaengeLang> puffer{Nachrichtentyp::Endgeraetekonfiguration};
    const auto satz = abbild_.Bereich(abbild_.SatzAdresse(k), static_cast<std::size_t>(satzLaenge));
    std::copy(satz.begin(), satz.end(), puffer.begin() + 1);
    co_await uebertragung_.BlockSenden(puffer, SatzNachrichtLaenge(abbild_.GeleseneAnlage().firmwareNummer, satzLaenge));
    co_await Pausieren(Pause());
}

Ablauf KonfigurierSequenz::EinheitenSenden()
{
    anzeige_.StatusMeldung(MeldungEinheitenUebertragen, ArtFortschritt);
    abbild_[KonfigurationsAbbild::OffsetGebuehrenBlockcode] = Nachrichtentyp::Gebuehreneinheiten;
    const auto gebuehren = std::span<const std::uint8_t>(abbild_.Daten()).subspan(
        KonfigurationsAbbild::GebuehreninformationenBeginn);
    co_await uebertragung_.BlockSenden(gebuehren, EinheitenNachrichtLaenge(abbild_.GeleseneAnlage().firmwareNummer));
}

// Pacing and layout are the device's, which the check above has found the image to match.
int KonfigurierSequenz::Pause() const
{
    // For 8 extensions there are ten of these pauses, after the base block, eight records and the
    // end message: 1 second in all, or 10 seconds with older firmware.
    return Schnell(abbild_.GeleseneAnlage().firmwareNummer) ? kPauseMs : kPauseAltMs;
}

int KonfigurierSequenz::SatzLaenge() const
{
    // This must follow the same firmware test as SatzNachrichtLaenge, or the message would be cut
    // at the wrong byte.
    return Schnell(abbild_.GeleseneAnlage().firmwareNummer) ? KonfigurationsAbbild::SatzLaengeLang
                                                            : KonfigurationsAbbild::SatzLaengeKurz;
}
