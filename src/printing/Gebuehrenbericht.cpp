/*
 * Draws the charge report on a paged device as one job under a single QPainter. The totals page
 * comes first; then the calls are picked out by extension, divided into pages and drawn, with a
 * running sum carried from page to page. Each page gets its own DruckSeite and is laid out on
 * fixed rows and columns, so the constants for rows and column edges have to agree with each other
 * and with the literals in the drawing functions.
 */
#include "Gebuehrenbericht.h"

#include "DruckSeite.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using G = DruckSeite::Groesse;

constexpr int kKastenOben = 11;
constexpr int kKastenUnten = 45;
constexpr int kVersionsZeile = 46;
constexpr int kKopfzeile = 16; // the first row below the column heads
// Row 43 stays free between the last call and the sum at 44, which is still inside the box that
// ends at 45. Moving this row changes how many calls Seitenteilung puts on a page.
constexpr int kLetzteAnrufzeile = 42;
constexpr int kSummenzeile = 44;
constexpr int kWarnungenSichtbar = 16;


// The title bar of every page, in the form of the configuration reports' one.
const QString& Seitentitel()
{
    static const QString titel = QStringLiteral("Quarn 2610/2620 - Gebührenauswertung");
    return titel;
}

QString Datum(QDate datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

// A side the report leaves open is the day of the first or the last call it holds.
QString Zeitraum(QDate von, QDate bis)
{
    if (von.isValid() && bis.isValid())
        return QStringLiteral("Zeitraum: %1 bis %2").arg(Datum(von), Datum(bis));
    if (von.isValid())
        return QStringLiteral("Zeitraum: ab %1").arg(Datum(von));
    if (bis.isValid())
        return QStringLiteral("Zeitraum: bis %1").arg(Datum(bis));
    return QStringLiteral("Zeitraum: ohne Anrufe");
}

// "Seite n von m" of its statement, at the foot of the page beside the version.
void Seitenzahl(DruckSeite& seite, int nummer, int anzahl)
{
    seite.Schrift(G::Normal, false);
    seite.TextRechts(99, kVersionsZeile, QStringLiteral("Seite %1 von %2").arg(nummer).arg(anzahl));
}

// From the cents, so that the sums show exactly what the log holds.
QString Betrag(qint64 cent, const QLocale& locale)
{
    // The sign is split off first, because the division alone would lose it for amounts under one
    // unit: -5 gives 0 and 5, printed as -0,05 with a decimal comma. The cents are padded to two
    // digits.
    const qint64 betrag = cent < 0 ? -cent : cent;
    return QStringLiteral("%1%2%3%4")
        .arg(cent < 0 ? QStringLiteral("-") : QString())
        .arg(betrag / 100)
        .arg(locale.decimalPoint())
        .arg(betrag % 100, 2, 10, QChar(u'0'));
}

// Minutes and seconds, as the list "Verbindungen" shows a call.
QString Dauer(qint64 sekunden)
{
    // Minutes are not carried over into hours: 3725 seconds print as 62:05. The precision in the
    // format keeps the leading zero of the seconds.
    return QString::asprintf("%lld:%2.2lld", sekunden / 60, sekunden % 60);
}

// Right edges of the four sum cells; each cell begins where the one before it ends, the
// first at von.
struct Summenspalten
{
    int von;
    int anrufe;
    int einheiten;
    int kosten;
    int dauer;
};

// The caller sets the font beforehand, so the same function serves plain rows and the bold sum
// row. The order of the four cells has to match SummenKopf.
void SummenZeichnen(DruckSeite& seite, int zeile, const Summenspalten& s, const Summen& summen, const QLocale& locale)
{
    seite.ZelleRechts(s.von, s.anrufe, zeile, QString::number(summen.anrufe));
    seite.ZelleRechts(s.anrufe, s.einheiten, zeile, QString::number(summen.einheiten));
    seite.ZelleRechts(s.einheiten, s.kosten, zeile, Betrag(summen.kostenCent, locale));
    seite.ZelleRechts(s.kosten, s.dauer, zeile, Dauer(summen.sekunden));
}

void SummenKopf(DruckSeite& seite, int zeile, const Summenspalten& s)
{
    seite.ZelleRechts(s.von, s.anrufe, zeile, QStringLiteral("Anrufe"));
    seite.ZelleRechts(s.anrufe, s.einheiten, zeile, QStringLiteral("Einheiten"));
    seite.ZelleRechts(s.einheiten, s.kosten, zeile, QStringLiteral("Kosten"));
    seite.ZelleRechts(s.kosten, s.dauer, zeile, QStringLiteral("Dauer"));
}

QString Bezeichnung(const GebuehrenberichtAuftrag& auftrag, int nebenstelle)
{
    const auto it = auftrag.Bezeichnungen.find(nebenstelle);
    return it == auftrag.Bezeichnungen.end() ? QString() : it->second;
}

// The totals page: extensions and destination kinds in the left box, the most expensive
// numbers and the marked calls in the right one.
void GesamtseiteZeichnen(DruckSeite& seite, const Bericht& b, const GebuehrenberichtAuftrag& auftrag)
{
    const QLocale& locale = auftrag.Locale;
    seite.Seitenrahmen(15, Seitentitel());
    seite.SchattenkastenImRaster(7, kKastenOben, 51, kKastenUnten);
    seite.SchattenkastenImRaster(53, kKastenOben, 99, kKastenUnten);

    constexpr int linksEnde = 51;
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(8, linksEnde, 12, QStringLiteral("Gebührenauswertung"));
    seite.Schrift(G::Normal, false);
    seite.ZelleLinks(8, linksEnde, 13, Zeitraum(b.ErsterTag(), b.LetzterTag()));

    const Summenspalten links{27, 32, 38, 44, 50};
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(8, 11, 15, QStringLiteral("NSt."));
    seite.ZelleLinks(11, links.von, 15, QStringLiteral("Bezeichnung"));
    SummenKopf(seite, 15, links);
    seite.Schrift(G::Normal, false);
    // Rows 16 to 23 hold eight extensions; the sum has its fixed place at 24.
    int zeile = 16;
    for (const auto& [nebenstelle, summen] : b.nebenstellen) {
        seite.ZelleLinks(8, 11, zeile, QString::number(nebenstelle));
        seite.ZelleLinks(11, links.von, zeile, Bezeichnung(auftrag, nebenstelle));
        SummenZeichnen(seite, zeile++, links, summen, locale);
    }
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(8, links.von, 24, QStringLiteral("Summe"));
    SummenZeichnen(seite, 24, links, b.Gesamt(), locale);

    seite.ZelleLinks(8, links.von, 26, QStringLiteral("Zielart"));
    SummenKopf(seite, 26, links);
    seite.Schrift(G::Normal, false);
    zeile = 27;
    // The index is the value of Zielart, so the rows follow the order of the enum. There is room
    // for seven of them, rows 27 to 33, above the count of skipped lines at 34.
    for (std::size_t i = 0; i < b.zielarten.size(); ++i) {
        seite.ZelleLinks(8, links.von, zeile, ZielartName(Zielart(i)));
        SummenZeichnen(seite, zeile++, links, b.zielarten[i], locale);
    }
    seite.ZelleLinks(8, linksEnde, 34, QStringLiteral("Übersprungene Zeilen im Anrufprotokoll: %1").arg(b.uebersprungen));

    constexpr int rechtsEnde = 99;
    const Summenspalten rechts{73, 78, 84, 91, 98};
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(54, rechtsEnde, 12, QStringLiteral("Die teuersten Rufnummern"));
    seite.ZelleLinks(54, 68, 13, QStringLiteral("Rufnummer"));
    seite.ZelleLinks(68, rechts.von, 13, QStringLiteral("Zielart"));
    SummenKopf(seite, 13, rechts);
    seite.Schrift(G::Normal, false);
    zeile = 14;
    // The numbers are drawn in the order of the report, nothing is sorted here. Rows 14 to 25 give
    // room for twelve before the next heading at 26.
    for (const Nummernsumme& n : b.teuerste) {
        seite.ZelleGanz(54, 68, zeile, n.rufnummer);
        seite.ZelleLinks(68, rechts.von, zeile, ZielartName(n.zielart));
        SummenZeichnen(seite, zeile++, rechts, n.summen, locale);
    }

    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(54, rechtsEnde, 26, QStringLiteral("Auffällige Anrufe: %1").arg(b.warnungen.size()));
    seite.Schrift(G::Normal, false);
    zeile = 27;
    // With 20 marked calls 16 are drawn, down to row 42, and row 43 says "und 4 weitere"; with
    // exactly 16 that line is left out. The heading above counts them all.
    const std::size_t sichtbar = std::min<std::size_t>(b.warnungen.size(), kWarnungenSichtbar);
    for (std::size_t i = 0; i < sichtbar; ++i) {
        const Anrufsatz& s = b.warnungen[i].satz;
        seite.ZelleLinks(54, 64, zeile, Datum(s.datum) + u' ' + s.zeit.toString(QStringLiteral("HH:mm")));
        seite.ZelleLinks(64, 67, zeile, QString::number(s.nebenstelle));
        seite.ZelleGanz(67, 81, zeile, s.rufnummer);
        seite.ZelleLinks(81, rechtsEnde, zeile++, b.warnungen[i].warnung);
    }
    if (b.warnungen.size() > sichtbar)
        seite.ZelleLinks(54, rechtsEnde, zeile, QStringLiteral("und %1 weitere").arg(b.warnungen.size() - sichtbar));
    seite.Versionszeile(kVersionsZeile, auftrag.Version);
    Seitenzahl(seite, 1, 1);
}

// Columns of a statement page, left edges of the texts and right edges of the amounts.
namespace nachweis {
// A text cell ends where the next one begins. The amounts end at 64, 72 and 79, and the step to 81
// keeps the right-aligned duration apart from the remark that follows it.
constexpr int kDatum = 8;
constexpr int kZeit = 15;
constexpr int kRufnummer = 21;
constexpr int kName = 35;
constexpr int kZielart = 50;
constexpr int kZielartEnde = 57;
constexpr int kEinheiten = 64;
constexpr int kKosten = 72;
constexpr int kDauer = 79;
constexpr int kHinweis = 81;
constexpr int kEnde = 99;
} // namespace nachweis

void NachweisBetraege(DruckSeite& seite, int zeile, qint64 einheiten, qint64 kostenCent, qint64 sekunden,
                      const QLocale& locale)
{
    using namespace nachweis;
    seite.ZelleRechts(kZielartEnde, kEinheiten, zeile, QString::number(einheiten));
    seite.ZelleRechts(kEinheiten, kKosten, zeile, Betrag(kostenCent, locale));
    seite.ZelleRechts(kKosten, kDauer, zeile, Dauer(sekunden));
}

// One page of an extension's statement and where it stands in it.
struct Nachweisseite
{
    int nummer = 1;
    int anzahl = 1;
    std::vector<const Anruf*> anrufe;
    std::optional<Summen> uebertrag; // carried from the page before; none on the first
    Summen bisHier;                  // the running sum up to this page's last call
    bool letzte = true;
};

// How many calls each page of a statement takes: a continued page gives its first row to
// the sum carried over.
std::vector<std::size_t> Seitenteilung(std::size_t anrufe)
{
    // Rows 16 to 42 hold 27 calls on the first page and 26 on the others.
    constexpr std::size_t kErste = kLetzteAnrufzeile - kKopfzeile + 1;
    constexpr std::size_t kFolgende = kErste - 1;
    // Without calls this is a single page of 0, and the loop does not run.
    std::vector<std::size_t> seiten{std::min(anrufe, kErste)};
    // The step subtracts the page just added: 60 calls give 27, then 26 of the remaining 33, then
    // 7.
    for (std::size_t rest = anrufe - seiten.front(); rest > 0; rest -= seiten.back())
        seiten.push_back(std::min(rest, kFolgende));
    return seiten;
}

void SummenzeileZeichnen(DruckSeite& seite, int zeile, const QString& titel, const Summen& s, const QLocale& locale)
{
    using namespace nachweis;
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(kDatum, kZielartEnde, zeile, QStringLiteral("%1: %2 Anrufe").arg(titel).arg(s.anrufe));
    NachweisBetraege(seite, zeile, s.einheiten, s.kostenCent, s.sekunden, locale);
    seite.Schrift(G::Normal, false);
}

void NachweisseiteZeichnen(DruckSeite& seite, const GebuehrenberichtAuftrag& auftrag, int nebenstelle,
                           const QString& zeitraum, const Nachweisseite& teil)
{
    using namespace nachweis;
    const QLocale& locale = auftrag.Locale;
    seite.Seitenrahmen(15, Seitentitel());
    seite.SchattenkastenImRaster(7, kKastenOben, kEnde, kKastenUnten);

    QString titel = QStringLiteral("Einzelverbindungsnachweis Nebenstelle %1").arg(nebenstelle);
    if (const QString bezeichnung = Bezeichnung(auftrag, nebenstelle); !bezeichnung.isEmpty())
        titel += QStringLiteral(" - ") + bezeichnung;
    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(kDatum, kEnde, 12, titel);
    seite.Schrift(G::Normal, false);
    seite.ZelleLinks(kDatum, kEnde, 13, zeitraum);

    seite.Schrift(G::Normal, true);
    seite.ZelleLinks(kDatum, kZeit, 15, QStringLiteral("Datum"));
    seite.ZelleLinks(kZeit, kRufnummer, 15, QStringLiteral("Zeit"));
    seite.ZelleLinks(kRufnummer, kName, 15, QStringLiteral("Rufnummer"));
    seite.ZelleLinks(kName, kZielart, 15, QStringLiteral("Name"));
    seite.ZelleLinks(kZielart, kZielartEnde, 15, QStringLiteral("Zielart"));
    seite.ZelleRechts(kZielartEnde, kEinheiten, 15, QStringLiteral("Einheiten"));
    seite.ZelleRechts(kEinheiten, kKosten, 15, QStringLiteral("Kosten"));
    seite.ZelleRechts(kKosten, kDauer, 15, QStringLiteral("Dauer"));
    seite.ZelleLinks(kHinweis, kEnde, 15, QStringLiteral("Hinweis"));
    seite.Schrift(G::Normal, false);

    int zeile = kKopfzeile;
    // The carried sum moves the calls down by one row, which is the row Seitenteilung takes off
    // for continued pages.
    if (teil.uebertrag)
        SummenzeileZeichnen(seite, zeile++, QStringLiteral("Übertrag"), *teil.uebertrag, locale);
    for (const Anruf* a : teil.anrufe) {
        const Anrufsatz& s = a->satz;
        seite.ZelleLinks(kDatum, kZeit, zeile, Datum(s.datum));
        seite.ZelleLinks(kZeit, kRufnummer, zeile, s.zeit.toString(QStringLiteral("HH:mm:ss")));
        seite.ZelleGanz(kRufnummer, kName, zeile, s.rufnummer);
        seite.ZelleGanz(kName, kZielart, zeile, s.name);
        seite.ZelleLinks(kZielart, kZielartEnde, zeile, ZielartName(a->zielart));
        // A call without charges leaves the three cells empty instead of showing zeros.
        if (const auto& g = s.gebuehren)
            NachweisBetraege(seite, zeile, g->einheiten, g->kostenCent, g->sekunden, locale);
        seite.ZelleLinks(kHinweis, kEnde, zeile++, a->warnung);
    }
    // Stands at its fixed row however few calls the page has. On a page that is continued it shows
    // the same sum that opens the next one.
    SummenzeileZeichnen(seite, kSummenzeile, teil.letzte ? QStringLiteral("Summe") : QStringLiteral("Übertrag"),
                        teil.bisHier, locale);
    seite.Versionszeile(kVersionsZeile, auftrag.Version);
    Seitenzahl(seite, teil.nummer, teil.anzahl);
}

} // namespace

const QString& GebuehrenberichtTitel()
{
    static const QString titel = QStringLiteral("Quarn - Gebühren");
    return titel;
}

bool GebuehrenberichtAusgeben(QPagedPaintDevice& geraet, const Bericht& bericht, const GebuehrenberichtAuftrag& auftrag)
{
    // Set before the painter begins, because begin already opens the first page; newPage is
    // therefore called only from the second page on.
    geraet.setPageOrientation(QPageLayout::Landscape);
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&geraet))
        pdf->setTitle(GebuehrenberichtTitel());

    QPainter painter;
    if (!painter.begin(&geraet))
        return false;
    const auto neueSeite = [&]() {
        if (geraet.newPage())
            return true;
        // Calling an empty std::function would throw, so the callback may be left unset. After
        // painter.end() the caller of this lambda only returns false.
        if (auftrag.Abbrechen)
            auftrag.Abbrechen();
        painter.end();
        return false;
    };

    {
        DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
        GesamtseiteZeichnen(seite, bericht, auftrag);
    }
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen) {
        std::vector<const Anruf*> anrufe;
        // Keeps the order of the report's calls within the extension. Calls of an extension that
        // is not in nebenstellen appear on no statement page.
        for (const Anruf& a : bericht.anrufe) {
            if (a.satz.nebenstelle == nebenstelle)
                anrufe.push_back(&a);
        }
        // A side of the period left open is the day of the extension's first or last call.
        QDate von = bericht.von;
        QDate bis = bericht.bis;
        for (const Anruf* a : anrufe) {
            // Only an open side is moved; a date given in the report stays even if the first call
            // is later. The test of von itself lets the first call set the day, the later ones can
            // only move it back.
            if (!bericht.von.isValid() && (!von.isValid() || a->satz.datum < von))
                von = a->satz.datum;
            if (!bericht.bis.isValid() && (!bis.isValid() || a->satz.datum > bis))
                bis = a->satz.datum;
        }
        if (anrufe.empty()) {
            von = bericht.ErsterTag();
            bis = bericht.LetzterTag();
        }
        const QString zeitraum = Zeitraum(von, bis);

        // An extension without calls still gets its page, with sums of zero.
        const std::vector<std::size_t> teilung = Seitenteilung(anrufe.size());
        // Lives across all pages of one extension, so that the sum keeps growing; the next
        // extension starts from zero again.
        Nachweisseite teil;
        teil.anzahl = int(teilung.size());
        std::size_t erster = 0;
        for (std::size_t i = 0; i < teilung.size(); ++i) {
            teil.nummer = int(i) + 1;
            // With 30 calls the pages take the indices 0 to 26 and 27 to 29. The parts add up to
            // the number of calls, so the range ends with the list.
            teil.anrufe.assign(anrufe.begin() + std::ptrdiff_t(erster), anrufe.begin() + std::ptrdiff_t(erster + teilung[i]));
            erster += teilung[i];
            // Has to run before the page is drawn, since its last row prints the sum including
            // these calls.
            for (const Anruf* a : teil.anrufe)
                teil.bisHier.Hinzufuegen(a->satz.gebuehren);
            teil.letzte = i + 1 == teilung.size();
            if (!neueSeite())
                return false;
            DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
            NachweisseiteZeichnen(seite, auftrag, nebenstelle, zeitraum, teil);
            // Set after drawing: earlier, the page would open with a sum that already contains its
            // own calls, and even the first page would show a carried sum.
            teil.uebertrag = teil.bisHier;
        }
    }

    // Ending the painter finishes the job, so its result is the result of the whole.
    return painter.end();
}
