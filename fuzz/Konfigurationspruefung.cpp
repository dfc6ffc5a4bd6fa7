// Configuration files (.qrn) of any content through the check that guards the device: a
// refused file changes nothing, a file taken holds only values of the device's tables, and
// a file found to fit a device has that device's layout on the line.

#include "FuzzUmgebung.h"

#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsDatei.h"
#include "model/KonfigurationsPruefung.h"
#include "model/Wertetabellen.h"

#include <array>

namespace {

using A = KonfigurationsAbbild;

bool NurZiffern(const QString& text, bool leerStelleErlaubt)
{
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(leerStelleErlaubt && c == u'?'))
            return false;
    return true;
}

// What the pages and the transfer read of a configuration that was taken.
void WerteAusDenTabellen(const A& a)
{
    FUZZ_PRUEFEN(a.AnzahlAnschluesse() == 3 || a.AnzahlAnschluesse() == 8);
    FUZZ_PRUEFEN(a.FirmwareNummer() >= FirmwareMindestens && a.FirmwareNeben() <= 99);
    FUZZ_PRUEFEN(a.Anschlussart() <= AnschlussartAnlagen && a.Protokoll() <= ProtokollDSS1);
    FUZZ_PRUEFEN(a.MessageOnHold() <= A::MaxAnschluesse);
    for (int m = 1; m <= A::AnzahlMSN; ++m) {
        FUZZ_PRUEFEN(NurZiffern(a.MSN(m), false));
        if (a.HatErweiterteSaetze())
            FUZZ_PRUEFEN(RhythmusPosition(a.RufRhythmus(m)) >= 0);
    }
    for (int k = 1; k <= a.AnzahlAnschluesse(); ++k) {
        FUZZ_PRUEFEN(a.Berechtigung(k) <= BerechtigungKeine && a.Dienst(k) <= DienstKombidienst);
        const int ziel = a.UmleitungSofort(k);
        FUZZ_PRUEFEN(ziel == UmleitungKeine || ziel == UmleitungExtern || a.IstEigeneNebenstelle(ziel));
        FUZZ_PRUEFEN(NurZiffern(a.PIN(k), true) && NurZiffern(a.Umleitungsnummer(k), false));
        FUZZ_PRUEFEN(a.AnklopfenMSN(k) < 1u << A::AnzahlMSN);
        FUZZ_PRUEFEN(a.UmleitungBesetzt(k) <= A::MaxAnschluesse && a.UmleitungNachRufen(k) <= A::MaxAnschluesse);
        if (a.UmleitungNachRufen(k) != 0)
            FUZZ_PRUEFEN(a.AnzahlRufe(k) >= 3 && a.AnzahlRufe(k) <= 10);
    }
}

// A fit means the same records and pacing on the line as the device's own firmware.
void PassungPruefen(const A::Bytes& bytes, const Anlagenkennung& anlage)
{
    const QString abgelehnt = AnlagePruefen(bytes, anlage);
    const Anlagenkennung datei = KonfigurationsKennung(bytes);
    if (!abgelehnt.isEmpty()) {
        FUZZ_PRUEFEN(abgelehnt.startsWith(QStringLiteral("Die Datei ist für ")));
        FUZZ_PRUEFEN(!(datei == anlage));
        return;
    }
    FUZZ_PRUEFEN(datei.anzahlAnschluesse == anlage.anzahlAnschluesse);
    for (const int tor : {FirmwareMindestens, FirmwareAnklopfen, FirmwareErweitert})
        FUZZ_PRUEFEN((datei.firmwareNummer >= tor) == (anlage.firmwareNummer >= tor));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    // The device last read: bit 0 the model, the rest one of the firmware levels met.
    static constexpr std::array<int, 6> firmwares{193, 194, 195, 199, 200, 205};
    const std::uint8_t wahl = eingabe.Byte();
    const Anlagenkennung anlage{firmwares[(wahl >> 1) % firmwares.size()], wahl & 1 ? 8 : 3};
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Pruefung.qrn"), inhalt);

    A abbild;
    for (std::size_t i = 0; i < A::AbbildGroesse; ++i)
        abbild[i] = std::uint8_t(wahl + 3 * i);
    abbild.AbgeleiteteWerteSetzen();
    abbild.GeleseneAnlageSetzen(anlage);
    const A vorher = abbild;

    A::Bytes erste{};
    std::copy_n(inhalt.constData(), std::min<qsizetype>(inhalt.size(), qsizetype(erste.size())), erste.begin());
    const bool ganz = inhalt.size() >= qsizetype(A::AbbildGroesse);
    const std::optional<Pruefbefund> befund = KonfigurationPruefen(erste);
    FUZZ_PRUEFEN(!befund || (!befund->feld.isEmpty() && !befund->wert.isEmpty() && !befund->erlaubt.isEmpty()));
    PassungPruefen(erste, anlage);

    const QString abgelehnt = KonfigurationsDateiLaden(pfad, abbild);
    FUZZ_PRUEFEN(abgelehnt.isEmpty() == (ganz && !befund));
    if (!abgelehnt.isEmpty()) {
        // Refused: nothing changed, not even what is derived from the image.
        FUZZ_PRUEFEN(abbild.Daten() == vorher.Daten() && abbild.FirmwareNummer() == vorher.FirmwareNummer()
                     && abbild.AnzahlAnschluesse() == vorher.AnzahlAnschluesse()
                     && abbild.SatzLaenge() == vorher.SatzLaenge() && abbild.Vollstaendig() == vorher.Vollstaendig()
                     && abbild.GeleseneAnlage() == anlage);
        return 0;
    }
    // A file is never the device: the device last read stays what it was.
    FUZZ_PRUEFEN(abbild.GeleseneAnlage() == anlage);
    WerteAusDenTabellen(abbild);

    // Saved again, the configuration is taken again: the charge bytes kept from memory are
    // no field of the check.
    FUZZ_PRUEFEN(KonfigurationsDateiSpeichern(pfad, abbild).erfolgreich);
    FUZZ_PRUEFEN(KonfigurationsDateiLesen(pfad).Gelesen());
    return 0;
}
