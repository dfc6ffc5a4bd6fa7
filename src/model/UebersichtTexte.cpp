/*
 * Turns values of the configuration image into display texts. Protocol, line type, permission,
 * service and cadence go through TabellenText, which adds the code to the first message number of
 * a group, so these messages must stay consecutive and in the device's code order. UmleitungLesen
 * combines several record fields instead: later steps overwrite earlier ones, so their order
 * decides which forwarding is shown.
 */
#include "model/UebersichtTexte.h"

#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "model/FirmwareStufen.h"
#include "model/Wertetabellen.h"
#include "resources/Meldungen.h"

namespace {

QString TabellenText(int ersteMeldung, int letzteMeldung, std::uint8_t code)
{
    // The last message is included: a group from 10 to 14 gives message 13 for code 3, but the
    // plain text "5" for code 5.
    if (ersteMeldung + code > letzteMeldung)
        return QString::number(code);
    return Meldung(ersteMeldung + code);
}

QString ZweiUndZiffer(std::uint8_t v)
{
    // Puts the digit behind a "2" without adding or checking the range: 3 gives "23", 12 gives
    // "212".
    return QStringLiteral("2%1").arg(v);
}

} // namespace

QString ProtokollText(std::uint8_t code)
{
    return TabellenText(MeldungProtokoll1TR6, MeldungProtokollDSS1, code);
}

QString AnschlussartText(std::uint8_t code)
{
    return TabellenText(MeldungMehrgeraeteanschluss, MeldungAnlagenanschluss, code);
}

QString BerechtigungsText(std::uint8_t code)
{
    return TabellenText(MeldungBerechtigungVollamt, MeldungBerechtigungKeine, code);
}

QString DienstText(std::uint8_t code)
{
    return TabellenText(MeldungDienstTelefon, MeldungDienstKombidienst, code);
}

QString JaNeinText(bool ja)
{
    return Meldung(ja ? MeldungJa : MeldungNein);
}

QString MessageOnHoldText(bool musicOnHold, std::uint8_t quelle)
{
    if (musicOnHold || quelle == 0)
        return Meldung(MeldungMessageOnHoldNein);
    return Meldung(MeldungAnschlussNummer, Nebenstellennummer(quelle));
}

QString RhythmusName(std::uint8_t code)
{
    // Expects the device's code, where RhythmusKeiner is 3, not the editor's list position, where
    // it is 0.
    return TabellenText(MeldungRhythmusStandard, MeldungRhythmus3, code);
}

QString RhythmusText(const QString& nummer, int firmwareNummer, std::uint8_t code)
{
    if (nummer.isEmpty())
        return {};
    if (firmwareNummer < FirmwareErweitert)
        return Meldung(MeldungNichtVerfuegbar);
    return RhythmusName(code);
}

UmleitungsAnzeige UmleitungLesen(const KonfigurationsAbbild& abbild, int k)
{
    UmleitungsAnzeige a;
    const std::uint8_t ziel = abbild.UmleitungSofort(k);
    // Depends on the number of extensions: with four of them, 24 is an own extension and 25 is
    // not.
    const bool intern = abbild.IstEigeneNebenstelle(ziel);
    if (intern) {
        a.Ziel = QString::number(ziel);
        a.Kennung = Meldung(MeldungSofort);
    } else {
        a.Ziel = abbild.Umleitungsnummer(k);
        a.Kennung = a.Ziel.isEmpty() ? QString() : Meldung(MeldungSofort);
    }
    if (abbild.FirmwareNummer() < FirmwareErweitert)
        return a;

    // From 2.00 on an external number carries no condition, and a forwarding after rings
    // wins over one when busy, which wins over the immediate one.
    a.Kennung = intern ? Meldung(MeldungSofort) : QString();
    if (const std::uint8_t besetzt = abbild.UmleitungBesetzt(k)) {
        a.Ziel = ZweiUndZiffer(besetzt);
        a.Kennung = Meldung(MeldungBesetzt);
        a.Bedingung = BedingungBesetzt;
    }
    if (const std::uint8_t nachRufen = abbild.UmleitungNachRufen(k)) {
        const std::uint8_t rufe = abbild.AnzahlRufe(k);
        a.Ziel = ZweiUndZiffer(nachRufen);
        a.Kennung = Meldung(MeldungRufe, rufe);
        // Five rings give index 4. Zero rings wrap around to 255, and twelve give 11, past the end
        // of the list; both end as BedingungKeine.
        const std::uint8_t bedingung = RufeZuBedingung(rufe);
        a.Bedingung = bedingung <= BedingungNachZehnRufen ? bedingung : BedingungKeine;
    }
    return a;
}

bool IstInternesZiel(const QString& text, int anzahlAnschluesse)
{
    // The length is tested first because the indexing relies on it. With no extensions the upper
    // bound is '0', so no text matches.
    return text.size() == 2 && text[0] == u'2' && text[1] >= u'1'
           && text[1].unicode() <= u'0' + anzahlAnschluesse;
}
