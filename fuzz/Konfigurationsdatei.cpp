// Configuration files (.qrn) of any content, loaded into the image and read back the way
// the overview pages show it; a loaded image saved and loaded again stays the same. Only
// files that pass the check are loaded (Konfigurationspruefung fuzzes the check itself).

#include "FuzzUmgebung.h"

#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsDatei.h"
#include "model/KonfigurationsPruefung.h"
#include "model/UebersichtTexte.h"

namespace {

using A = KonfigurationsAbbild;

// Reads everything the overview pages take from the image.
void Anzeigen(const A& abbild)
{
    FUZZ_PRUEFEN(abbild.AnzahlAnschluesse() >= 0 && abbild.AnzahlAnschluesse() <= 8);
    FUZZ_PRUEFEN(abbild.SatzLaenge() == A::SatzLaengeKurz || abbild.SatzLaenge() == A::SatzLaengeLang);
    // The results of the calls without a check are dropped: they run so that a bad table index or
    // read stops the fuzzer.
    ProtokollText(abbild.Protokoll());
    AnschlussartText(abbild.Anschlussart());
    MessageOnHoldText(abbild.MusicOnHold(), abbild.MessageOnHold());
    abbild.FirmwareText();
    for (int m = 1; m <= 10; ++m) {
        const QString msn = abbild.MSN(m);
        // At most two characters come from each stored byte.
        FUZZ_PRUEFEN(msn.size() <= int(2 * A::MSNBytes));
        RhythmusText(msn, abbild.FirmwareNummer(), abbild.RufRhythmus(m));
        // Terminals count from 1, and an image reporting none skips this loop and the one below.
        for (int k = 1; k <= abbild.AnzahlAnschluesse(); ++k)
            abbild.KlingeltFuer(m, k);
    }
    for (int k = 1; k <= abbild.AnzahlAnschluesse(); ++k) {
        // Every record lies inside the terminal block.
        FUZZ_PRUEFEN(abbild.SatzAdresse(k) + std::size_t(abbild.SatzLaenge())
                     <= A::EndgeraetekonfigurationBeginn + A::EndgeraetekonfigurationGroesse);
        BerechtigungsText(abbild.Berechtigung(k));
        DienstText(abbild.Dienst(k));
        FUZZ_PRUEFEN(abbild.PIN(k).size() == 4);
        abbild.Einheiten(k);
        const UmleitungsAnzeige umleitung = UmleitungLesen(abbild, k);
        FUZZ_PRUEFEN(umleitung.Ziel.size() <= int(2 * A::UmleitungsnummerBytes));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    const std::uint8_t muster = eingabe.Byte();
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Konfiguration.qrn"), inhalt);

    A abbild;
    // A running pattern makes neighbouring bytes differ, so a byte kept from the wrong place shows
    // up. It wraps at 256: with muster 250, byte 5 holds 255 and byte 6 holds 0.
    for (std::size_t i = 0; i < A::AbbildGroesse; ++i)
        abbild[i] = std::uint8_t(muster + i);
    abbild.AbgeleiteteWerteSetzen();
    // Taken before loading, as the reference both for a refused file and for the bytes a load
    // preserves.
    const A::Bytes vorher = abbild.Daten();

    // A short file leaves zeros at the end here, and bytes beyond the array are ignored. Zeros
    // could still pass the check, so the length is tested separately below.
    A::Bytes erste{};
    std::copy_n(inhalt.constData(), std::min<qsizetype>(inhalt.size(), qsizetype(erste.size())), erste.begin());
    const bool geladen = KonfigurationsDateiLaden(pfad, abbild).isEmpty();
    FUZZ_PRUEFEN(geladen == (inhalt.size() >= qsizetype(A::AbbildGroesse) && !KonfigurationPruefen(erste)));
    if (!geladen) {
        FUZZ_PRUEFEN(abbild.Daten() == vorher);
        return 0;
    }
    FUZZ_PRUEFEN(abbild.Vollstaendig());
    for (std::size_t i = 0; i < A::AbbildGroesse; ++i) {
        // The end is exclusive. Bytes in this range keep their value from memory, whatever the
        // file holds there.
        const bool bewahrt = i >= A::GebuehrenBewahrtBeginn && i < A::GebuehrenBewahrtEnde;
        FUZZ_PRUEFEN(abbild[i] == (bewahrt ? vorher[i] : std::uint8_t(inhalt[qsizetype(i)])));
    }
    Anzeigen(abbild);

    // This overwrites the input file, so the load below reads what was saved.
    const SpeicherErgebnis gespeichert = KonfigurationsDateiSpeichern(pfad, abbild);
    FUZZ_PRUEFEN(gespeichert.erfolgreich);
    A wieder;
    // The charge bytes survive a load, so the second image must start with the same ones or the
    // comparison would fail.
    wieder.Daten() = abbild.Daten();
    FUZZ_PRUEFEN(KonfigurationsDateiLaden(pfad, wieder).isEmpty());
    FUZZ_PRUEFEN(wieder.Daten() == abbild.Daten());
    // Equal bytes alone don't prove that the values derived from them agree.
    FUZZ_PRUEFEN(wieder.FirmwareNummer() == abbild.FirmwareNummer() && wieder.AnzahlAnschluesse() == abbild.AnzahlAnschluesse()
                 && wieder.SatzLaenge() == abbild.SatzLaenge());
    return 0;
}
