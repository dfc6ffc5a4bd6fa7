/*
 * Draws the configuration report on a single page: system data and MSNs side by side at the top,
 * the extension table below. The height of that table, and with it the left strip and the version
 * line, follows from the number of extensions. The texts are printed as the caller supplies them;
 * AnschlussDruckzeileAusWerten prepares the part of a row that comes from the working values and
 * has to run before drawing.
 */
#include "KonfigurationsBericht.h"

#include "DruckSeite.h"
#include "model/Anschlusswerte.h"
#include "model/Nebenstellen.h"
#include "resources/Meldungen.h"

#include <QStringList>

namespace {

using G = DruckSeite::Groesse;

// A column of the extension table: its header and the cell its texts are clipped to. Left
// and centred columns start at spalte and end at ende; right-aligned ones end at spalte and
// start at ende.
struct Kopf
{
    int spalte;
    int ende;
    const char16_t* text;
};

constexpr Kopf kAnschluss{8, 15, u"Anschluß"};
constexpr Kopf kBezeichnung{15, 30, u"Bezeichnung"};
constexpr Kopf kMSNZuordnung{30, 40, u"MSN-Zuordnung"};
constexpr Kopf kRufumleitung{40, 50, u"Rufumleitung"};
constexpr Kopf kBerechtigung{50, 60, u"Berechtigung"};
constexpr Kopf kDienst{60, 69, u"Dienst"};
constexpr Kopf kImpuls{69, 74, u"Impuls"};
// The widest header; the numbers to its right are short.
constexpr Kopf kSpontan{74, 86, u"Spontane Amtsholung"};
// Right-aligned, so the numbers are in falling order: the cell runs from 86 to 92, where the costs
// begin.
constexpr Kopf kEinheiten{92, 86, u"Einheiten"};
constexpr Kopf kKosten{98, 92, u"Kosten"};

QString KopfText(const Kopf& k)
{
    return QString::fromUtf16(k.text);
}

QString JaOderNichts(bool an)
{
    // An empty text draws nothing, so only options that are switched on leave a mark in the table.
    return an ? Meldung(MeldungJa) : QString();
}

void SystemdatenZeichnen(DruckSeite& seite, const KonfigurationsDruckdaten& d)
{
    seite.SchattenkastenImRaster(7, 11, 51, 23);
    // Holds pointers into d, not copies. The order here is the order on paper, in rows 13 to 20 of
    // a box that ends at row 23.
    const std::array<std::pair<const char16_t*, const QString*>, 8> zeilen{{
        {u"Protokoll", &d.Protokoll},
        {u"Anschlußart", &d.Anschlussart},
        {u"Externe S0-Anschlüsse", &d.S0Extern},
        {u"Interne S0-Anschlüsse", &d.S0Intern},
        {u"a/b-Schnittstellen", &d.AbSchnittstellen},
        {u"Firmware-Version", &d.Firmware},
        {u"Music on Hold", &d.MusicOnHold},
        {u"Message on Hold", &d.MessageOnHold},
    }};
    int zeile = 13;
    for (const auto& [name, wert] : zeilen) {
        seite.Schrift(G::Normal, true);
        seite.ZelleLinks(8, 30, zeile, QString::fromUtf16(name));
        seite.Schrift(G::Normal, false);
        seite.ZelleLinks(30, 51, zeile, *wert);
        ++zeile;
    }
}

void MSNZeichnen(DruckSeite& seite, const KonfigurationsDruckdaten& d)
{
    seite.SchattenkastenImRaster(53, 11, 99, 23);
    for (int m = 1; m <= 10; ++m) {
        // MSNs are numbered from 1 on paper and from 0 in the arrays: "MSN 10" comes from index 9
        // and stands in row 21.
        const auto i = static_cast<std::size_t>(m - 1);
        seite.Schrift(G::Normal, true);
        seite.ZelleLinks(62, 72, 11 + m, QStringLiteral("MSN %1").arg(m));
        seite.Schrift(G::Normal, false);
        seite.ZelleLinks(72, 82, 11 + m, d.MSN[i]);
        seite.ZelleLinks(82, 99, 11 + m, d.RhythmusMSN[i]);
    }
}

void AnschluesseZeichnen(DruckSeite& seite, const KonfigurationsDruckdaten& d)
{
    const int n = static_cast<int>(d.Anschluesse.size());
    // All rows below depend on n. With 8 extensions the headers stand in row 25, the extensions in
    // 27 to 34, the sums in 36, and the box ends at row 38.
    seite.SchattenkastenImRaster(7, 24, 99, n + 30);

    seite.Schrift(G::Normal, true);
    for (const Kopf& k : {kAnschluss, kBezeichnung, kMSNZuordnung, kRufumleitung, kBerechtigung, kDienst,
                          kImpuls, kSpontan})
        seite.ZelleLinks(k.spalte, k.ende, 25, KopfText(k));
    seite.ZelleRechts(kEinheiten.ende, kEinheiten.spalte, 25, KopfText(kEinheiten));
    seite.ZelleRechts(kKosten.ende, kKosten.spalte, 25, KopfText(kKosten));
    // Values are centred under the bold header.
    const int breiteAnschluss = seite.Breite(KopfText(kAnschluss));
    // Measured while the bold font is still set; after the switch to normal the widths would no
    // longer match the printed headers.
    const int breiteMSN = seite.Breite(KopfText(kMSNZuordnung));
    const int breiteImpuls = seite.Breite(KopfText(kImpuls));
    const int breiteSpontan = seite.Breite(KopfText(kSpontan));

    seite.Schrift(G::Normal, false);
    // Every extension number is centred as wide as "21", so the column stays straight.
    const int breiteNummer = seite.Breite(QStringLiteral("21"));
    for (int k = 1; k <= n; ++k) {
        const AnschlussDruckzeile& a = d.Anschluesse[static_cast<std::size_t>(k - 1)];
        const int zeile = 26 + k;
        const DruckRaster& g = seite.Raster();
        // ZelleZentriert would measure each number by itself, so the position is worked out here
        // from the common width.
        seite.ZelleBei(g.Spalte(kAnschluss.spalte) + breiteAnschluss / 2 - breiteNummer / 2, kAnschluss.spalte,
                       kAnschluss.ende, zeile, QString::number(Nebenstellennummer(k)));
        const auto links = [&](const Kopf& kopf, const QString& text) {
            seite.ZelleLinks(kopf.spalte, kopf.ende, zeile, text);
        };
        const auto zentriert = [&](const Kopf& kopf, int kopfBreite, const QString& text) {
            seite.ZelleZentriert(kopf.spalte, kopf.ende, zeile, kopfBreite, text);
        };
        // Hands over ende first, because ZelleRechts expects the left limit before the right edge,
        // and for these columns ende is the left one.
        const auto rechts = [&](const Kopf& kopf, const QString& text) {
            seite.ZelleRechts(kopf.ende, kopf.spalte, zeile, text);
        };
        links(kBezeichnung, a.Bezeichnung);
        zentriert(kMSNZuordnung, breiteMSN, a.MSNZuordnung);
        links(kRufumleitung, a.Rufumleitung);
        links(kBerechtigung, a.Berechtigung);
        links(kDienst, a.Dienst);
        zentriert(kImpuls, breiteImpuls, JaOderNichts(a.Impuls));
        zentriert(kSpontan, breiteSpontan, JaOderNichts(a.SpontaneAmtsholung));
        rechts(kEinheiten, a.Einheiten);
        rechts(kKosten, a.Kosten);
    }

    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(kAnschluss.spalte, kAnschluss.ende, n + 28, QStringLiteral("Summe"));
    seite.Schrift(G::Normal, false);
    // The sums arrive as finished texts and are not added up from the rows above.
    seite.ZelleRechts(kEinheiten.ende, kEinheiten.spalte, n + 28, d.EinheitenSumme);
    seite.ZelleRechts(kKosten.ende, kKosten.spalte, n + 28, d.KostenSumme);
}

} // namespace

// The working values are indexed with k itself, whereas the finished rows are stored from index 0.
// No range is checked, so k must be valid for all three tables.
AnschlussDruckzeile AnschlussDruckzeileAusWerten(const Anschlusswerte& werte, int k)
{
    AnschlussDruckzeile a;
    const auto ki = static_cast<std::size_t>(k);
    QStringList msn;
    for (int m = 1; m <= 10; ++m) {
        // The first index is the MSN's number from 1 to 10; index 0 is not read.
        if (werte.Zuordnung[static_cast<std::size_t>(m)][ki])
            msn << QString::number(m);
    }
    // Without an assigned MSN the list is empty and so is the text.
    a.MSNZuordnung = msn.join(QStringLiteral(", "));
    a.Impuls = werte.Gebuehrenimpuls[ki];
    a.SpontaneAmtsholung = werte.SpontaneAmtsholung[ki];
    return a;
}

void KonfigurationsBerichtZeichnen(DruckSeite& seite, const KonfigurationsDruckdaten& daten,
                                   const QString& version)
{
    const int n = static_cast<int>(daten.Anschluesse.size());
    // Passing n lets the black strip end at row n + 30, the same row as the extension box.
    seite.Seitenrahmen(n, DruckSeite::Geraetetitel());
    SystemdatenZeichnen(seite, daten);
    MSNZeichnen(seite, daten);
    AnschluesseZeichnen(seite, daten);
    // One row below the lower edge of the extension box, so it moves down with each further
    // extension.
    seite.Versionszeile(n + 31, version);
}
