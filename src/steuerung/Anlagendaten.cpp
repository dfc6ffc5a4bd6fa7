/*
 * Copies the configuration image and the result of a charge pass into plain value structs, with
 * extension numbers, display texts and the designations from the settings. Both functions walk the
 * present extensions from 1 and turn each index into its number; neither changes its input.
 */
#include "Anlagendaten.h"

#include "settings/Einstellungen.h"
#include "charges/GebuehrenAuswertung.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "model/UebersichtTexte.h"

// Bit 0 stands for the first extension, and bits above 7 are ignored: a mask of 0x05 gives 21 and
// 23, a mask of 0 an empty list.
QList<int> NebenstellenAusMaske(unsigned maske)
{
    QList<int> liste;
    for (int i = 0; i < 8; ++i)
        if (maske & (1u << i))
            liste.append(ErsteNebenstelle + i);
    return liste;
}

AnlagenUebersicht UebersichtErmitteln(const KonfigurationsAbbild& abbild, const Einstellungen& einstellungen)
{
    AnlagenUebersicht u;
    u.protokoll = ProtokollText(abbild.Protokoll());
    u.anschlussart = AnschlussartText(abbild.Anschlussart());
    u.firmware = FirmwareStufenText(abbild.FirmwareNummer());
    const int n = abbild.AnzahlAnschluesse();
    for (int m = 1; m <= KonfigurationsAbbild::AnzahlMSN; ++m) {
        const QString nummer = abbild.MSN(m);
        // Unused MSNs are left out but the others keep their own position, so with only 1 and 3 in
        // use the entries carry nr 1 and nr 3.
        if (nummer.isEmpty())
            continue;
        MsnEintrag e{m, nummer, RhythmusText(nummer, abbild.FirmwareNummer(), abbild.RufRhythmus(m)), {}};
        for (int k = 1; k <= n; ++k)
            if (abbild.KlingeltFuer(m, k))
                e.nebenstellen.append(Nebenstellennummer(k));
        u.msns.append(e);
    }
    for (int k = 1; k <= n; ++k) {
        NebenstellenEintrag e;
        e.nebenstelle = Nebenstellennummer(k);
        e.bezeichnung = einstellungen.Bezeichnung(e.nebenstelle);
        // Skips MSNs without a number as the list above does, so that both views name the same
        // assignments.
        for (int m = 1; m <= KonfigurationsAbbild::AnzahlMSN; ++m)
            if (!abbild.MSN(m).isEmpty() && abbild.KlingeltFuer(m, k))
                e.msn.append(m);
        const UmleitungsAnzeige umleitung = UmleitungLesen(abbild, k);
        // Trimming removes the joining space when one part is empty, and with both empty the
        // result is empty.
        e.umleitung = QStringList{umleitung.Ziel, umleitung.Kennung}.join(u' ').trimmed();
        e.berechtigung = BerechtigungsText(abbild.Berechtigung(k));
        e.dienst = DienstText(abbild.Dienst(k));
        e.anklopfenNebenstellen = NebenstellenAusMaske(abbild.AnklopfenAnschluesse(k));
        const std::uint16_t msnMaske = abbild.AnklopfenMSN(k);
        // MSN m is bit m - 1: a mask of 0x0201 means MSNs 1 and 10.
        for (int m = 1; m <= KonfigurationsAbbild::AnzahlMSN; ++m)
            if (msnMaske & (1u << (m - 1)))
                e.anklopfenMsn.append(m);
        u.nebenstellen.append(e);
    }
    return u;
}

GebuehrenStand GebuehrenStandErmitteln(const GebuehrenErgebnis& ergebnis, const Einstellungen& einstellungen)
{
    GebuehrenStand stand;
    // The result's arrays are read from index 1, matching the extension index. Units come as text,
    // and toInt yields 0 for text that is no number.
    for (int k = 1; k <= ergebnis.AnzahlAnschluesse; ++k) {
        const int nebenstelle = Nebenstellennummer(k);
        stand.nebenstellen.append({nebenstelle, einstellungen.Bezeichnung(nebenstelle),
                                   ergebnis.EinheitenTexte[k].toInt(), ergebnis.Anschlusskosten[k]});
    }
    stand.summeEinheiten = ergebnis.GesamtEinheiten;
    stand.summeKosten = ergebnis.GesamtKosten;
    return stand;
}
