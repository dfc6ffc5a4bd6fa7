/*
 * Puts editor input into the form the configuration image stores. UmleitungSchreiben sorts a
 * forwarding target into none, own extension or external number, and InterneUmleitung then picks
 * the fields for an own extension by its condition. A forwarding is spread over an immediate byte
 * and three conditional ones, so a path that writes goes through all four setters; otherwise an
 * old condition would outrank the new target when UmleitungLesen reads the record.
 */
#include "model/ParameterKodierung.h"

#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "model/FirmwareStufen.h"
#include "model/Wertetabellen.h"
#include "resources/Meldungen.h"
#include "model/UebersichtTexte.h"

#include <algorithm>

namespace {

constexpr int PINStellen = 4;

void BedingteUmleitungenLoeschen(KonfigurationsAbbild& abbild, int k)
{
    abbild.UmleitungBesetztSetzen(k, 0);
    abbild.UmleitungNachRufenSetzen(k, 0);
    abbild.AnzahlRufeSetzen(k, 0);
}

KennungsAenderung Gesetzt(const QString& text)
{
    return {KennungsAenderung::Setzen, text};
}

KennungsAenderung InterneUmleitung(KonfigurationsAbbild& abbild, int k, std::uint8_t ziel,
                                   int bedingung)
{
    // Must come before the condition is tested, so that even -1 (nothing selected) counts as
    // immediate here.
    if (abbild.FirmwareNummer() < FirmwareErweitert)
        bedingung = BedingungSofort;
    // The immediate byte takes the full number, the conditional bytes only the index: target 23 is
    // stored as 23 or as 3.
    const auto nebenstelle = std::uint8_t(AnschlussIndex(ziel));
    if (bedingung == BedingungSofort) {
        abbild.UmleitungSofortSetzen(k, ziel);
        BedingteUmleitungenLoeschen(abbild, k);
        return Gesetzt(Meldung(MeldungSofort));
    }
    if (bedingung == BedingungBesetzt) {
        abbild.UmleitungSofortSetzen(k, UmleitungKeine);
        abbild.UmleitungBesetztSetzen(k, nebenstelle);
        abbild.UmleitungNachRufenSetzen(k, 0);
        abbild.AnzahlRufeSetzen(k, 0);
        return Gesetzt(Meldung(MeldungBesetzt));
    }
    if (bedingung >= BedingungNachDreiRufen && bedingung <= BedingungNachZehnRufen) {
        const std::uint8_t rufe = BedingungZuRufen(std::uint8_t(bedingung));
        abbild.UmleitungSofortSetzen(k, UmleitungKeine);
        abbild.UmleitungBesetztSetzen(k, 0);
        abbild.UmleitungNachRufenSetzen(k, nebenstelle);
        abbild.AnzahlRufeSetzen(k, rufe);
        return Gesetzt(Meldung(MeldungRufe, rufe));
    }
    return {KennungsAenderung::NichtGespeichert, {}};
}

} // namespace

KennungsAenderung UmleitungSchreiben(KonfigurationsAbbild& abbild, int k, const QString& ziel,
                                     int bedingung)
{
    if (ziel.isEmpty()) {
        abbild.UmleitungSofortSetzen(k, UmleitungKeine);
        BedingteUmleitungenLoeschen(abbild, k);
        return {KennungsAenderung::Leeren, {}};
    }
    // Only "21" to "2N" with N up to 8 gets through, so toInt() cannot fail and the value fits a
    // byte.
    if (IstInternesZiel(ziel, abbild.AnzahlAnschluesse()))
        return InterneUmleitung(abbild, k, std::uint8_t(ziel.toInt()), bedingung);

    abbild.UmleitungSofortSetzen(k, UmleitungExtern);
    abbild.UmleitungsnummerSetzen(k, ziel);
    BedingteUmleitungenLoeschen(abbild, k);
    return {};
}

std::uint16_t EinheitenWert(const QString& text)
{
    qint64 wert = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        // Capping at each digit keeps long input from overflowing: "70000" goes from 7000 to 65535
        // and stays there whatever digits follow.
        wert = std::min<qint64>(wert * 10 + (c.unicode() - u'0'), 65535);
    }
    return std::uint16_t(wert);
}

QString PINAuffuellen(const QString& pin)
{
    return pin.rightJustified(PINStellen, u'0');
}
