#include "Gebuehrenbericht.h"

#include "DruckSeite.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace {

using G = DruckSeite::Groesse;

constexpr int kKastenOben = 11;
constexpr int kKastenUnten = 45;
constexpr int kVersionsZeile = 46;
constexpr int kAnrufeJeSeite = 27;
constexpr int kErsteAnrufzeile = 16;
constexpr int kSummenzeile = 44;
constexpr int kWarnungenSichtbar = 16;

const QString& Auftragstitel()
{
    static const QString titel = QStringLiteral("Quarn - Gebühren");
    return titel;
}

QString Datum(QDate datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Zeitraum(const Bericht& b)
{
    return QStringLiteral("Zeitraum: %1 bis %2").arg(Datum(b.von), Datum(b.bis));
}

// From the cents, so that the sums show exactly what the log holds.
QString Betrag(qint64 cent, const QLocale& locale)
{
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
    return QString::asprintf("%lld:%2.2lld", sekunden / 60, sekunden % 60);
}

struct Summenspalten
{
    int anrufe;
    int einheiten;
    int kosten;
    int dauer; // right edges
};

void SummenZeichnen(DruckSeite& seite, int zeile, const Summenspalten& s, const Summen& summen, const QLocale& locale)
{
    seite.TextRechts(s.anrufe, zeile, QString::number(summen.anrufe));
    seite.TextRechts(s.einheiten, zeile, QString::number(summen.einheiten));
    seite.TextRechts(s.kosten, zeile, Betrag(summen.kostenCent, locale));
    seite.TextRechts(s.dauer, zeile, Dauer(summen.sekunden));
}

void SummenKopf(DruckSeite& seite, int zeile, const Summenspalten& s)
{
    seite.TextRechts(s.anrufe, zeile, QStringLiteral("Anrufe"));
    seite.TextRechts(s.einheiten, zeile, QStringLiteral("Einheiten"));
    seite.TextRechts(s.kosten, zeile, QStringLiteral("Kosten"));
    seite.TextRechts(s.dauer, zeile, QStringLiteral("Dauer"));
}

QString Bezeichnung(const GebuehrenberichtAuftrag& auftrag, int nebenstelle)
{
    const auto it = auftrag.Bezeichnungen.find(nebenstelle);
    return it == auftrag.Bezeichnungen.end() ? QString() : it->second;
}

void GesamtseiteZeichnen(DruckSeite& seite, const Bericht& b, const GebuehrenberichtAuftrag& auftrag)
{
    const QLocale& locale = auftrag.Locale;
    seite.Seitenrahmen(15);
    seite.SchattenkastenImRaster(7, kKastenOben, 51, kKastenUnten);
    seite.SchattenkastenImRaster(53, kKastenOben, 99, kKastenUnten);

    seite.Schrift(G::Normal, true);
    seite.TextLinks(8, 12, QStringLiteral("Gebührenauswertung"));
    seite.Schrift(G::Normal, false);
    seite.TextLinks(8, 13, Zeitraum(b));

    const Summenspalten links{32, 38, 44, 50};
    seite.Schrift(G::Normal, true);
    seite.TextLinks(8, 15, QStringLiteral("NSt."));
    seite.TextLinks(11, 15, QStringLiteral("Bezeichnung"));
    SummenKopf(seite, 15, links);
    seite.Schrift(G::Normal, false);
    int zeile = 16;
    for (const auto& [nebenstelle, summen] : b.nebenstellen) {
        seite.TextLinks(8, zeile, QString::number(nebenstelle));
        seite.TextLinks(11, zeile, Bezeichnung(auftrag, nebenstelle));
        SummenZeichnen(seite, zeile++, links, summen, locale);
    }
    seite.Schrift(G::Normal, true);
    seite.TextLinks(8, 24, QStringLiteral("Summe"));
    SummenZeichnen(seite, 24, links, b.Gesamt(), locale);

    seite.TextLinks(8, 26, QStringLiteral("Zielart"));
    SummenKopf(seite, 26, links);
    seite.Schrift(G::Normal, false);
    zeile = 27;
    for (std::size_t i = 0; i < b.zielarten.size(); ++i) {
        seite.TextLinks(8, zeile, ZielartName(Zielart(i)));
        SummenZeichnen(seite, zeile++, links, b.zielarten[i], locale);
    }
    seite.TextLinks(8, 34, QStringLiteral("Übersprungene Zeilen im Anrufprotokoll: %1").arg(b.uebersprungen));

    const Summenspalten rechts{78, 84, 91, 98};
    seite.Schrift(G::Normal, true);
    seite.TextLinks(54, 12, QStringLiteral("Die teuersten Rufnummern"));
    seite.TextLinks(54, 13, QStringLiteral("Rufnummer"));
    seite.TextLinks(68, 13, QStringLiteral("Zielart"));
    SummenKopf(seite, 13, rechts);
    seite.Schrift(G::Normal, false);
    zeile = 14;
    for (const Nummernsumme& n : b.teuerste) {
        seite.TextLinks(54, zeile, n.rufnummer);
        seite.TextLinks(68, zeile, ZielartName(n.zielart));
        SummenZeichnen(seite, zeile++, rechts, n.summen, locale);
    }

    seite.Schrift(G::Normal, true);
    seite.TextLinks(54, 26, QStringLiteral("Auffällige Anrufe: %1").arg(b.warnungen.size()));
    seite.Schrift(G::Normal, false);
    zeile = 27;
    const std::size_t sichtbar = std::min<std::size_t>(b.warnungen.size(), kWarnungenSichtbar);
    for (std::size_t i = 0; i < sichtbar; ++i) {
        const Anrufsatz& s = b.warnungen[i].satz;
        seite.TextLinks(54, zeile, Datum(s.datum) + u' ' + s.zeit.toString(QStringLiteral("HH:mm")));
        seite.TextLinks(63, zeile, QString::number(s.nebenstelle));
        seite.TextLinks(66, zeile, s.rufnummer);
        seite.TextLinks(80, zeile++, b.warnungen[i].warnung);
    }
    if (b.warnungen.size() > sichtbar)
        seite.TextLinks(54, zeile, QStringLiteral("und %1 weitere").arg(b.warnungen.size() - sichtbar));
    seite.Versionszeile(kVersionsZeile, auftrag.Version);
}

// One page of an extension's statement; the sums go on its last page.
void NachweisseiteZeichnen(DruckSeite& seite, const Bericht& b, const GebuehrenberichtAuftrag& auftrag,
                           int nebenstelle, const std::vector<const Anruf*>& anrufe, const Summen* summen)
{
    const QLocale& locale = auftrag.Locale;
    seite.Seitenrahmen(15);
    seite.SchattenkastenImRaster(7, kKastenOben, 99, kKastenUnten);

    QString titel = QStringLiteral("Einzelverbindungsnachweis Nebenstelle %1").arg(nebenstelle);
    if (const QString bezeichnung = Bezeichnung(auftrag, nebenstelle); !bezeichnung.isEmpty())
        titel += QStringLiteral(" - ") + bezeichnung;
    seite.Schrift(G::Normal, true);
    seite.TextLinks(8, 12, titel);
    seite.Schrift(G::Normal, false);
    seite.TextLinks(8, 13, Zeitraum(b));

    const Summenspalten spalten{0, 64, 72, 79};
    seite.Schrift(G::Normal, true);
    seite.TextLinks(8, 15, QStringLiteral("Datum"));
    seite.TextLinks(15, 15, QStringLiteral("Zeit"));
    seite.TextLinks(21, 15, QStringLiteral("Rufnummer"));
    seite.TextLinks(35, 15, QStringLiteral("Name"));
    seite.TextLinks(50, 15, QStringLiteral("Zielart"));
    seite.TextRechts(spalten.einheiten, 15, QStringLiteral("Einheiten"));
    seite.TextRechts(spalten.kosten, 15, QStringLiteral("Kosten"));
    seite.TextRechts(spalten.dauer, 15, QStringLiteral("Dauer"));
    seite.TextLinks(81, 15, QStringLiteral("Hinweis"));
    seite.Schrift(G::Normal, false);

    int zeile = kErsteAnrufzeile;
    for (const Anruf* a : anrufe) {
        const Anrufsatz& s = a->satz;
        seite.TextLinks(8, zeile, Datum(s.datum));
        seite.TextLinks(15, zeile, s.zeit.toString(QStringLiteral("HH:mm:ss")));
        seite.TextLinks(21, zeile, s.rufnummer);
        seite.TextLinks(35, zeile, s.name);
        seite.TextLinks(50, zeile, ZielartName(a->zielart));
        if (s.gebuehren) {
            seite.TextRechts(spalten.einheiten, zeile, QString::number(s.gebuehren->einheiten));
            seite.TextRechts(spalten.kosten, zeile, Betrag(s.gebuehren->kostenCent, locale));
            seite.TextRechts(spalten.dauer, zeile, Dauer(s.gebuehren->sekunden));
        }
        seite.TextLinks(81, zeile++, a->warnung);
    }
    if (summen) {
        seite.Schrift(G::Normal, true);
        seite.TextLinks(8, kSummenzeile, QStringLiteral("Summe: %1 Anrufe").arg(summen->anrufe));
        seite.TextRechts(spalten.einheiten, kSummenzeile, QString::number(summen->einheiten));
        seite.TextRechts(spalten.kosten, kSummenzeile, Betrag(summen->kostenCent, locale));
        seite.TextRechts(spalten.dauer, kSummenzeile, Dauer(summen->sekunden));
        seite.Schrift(G::Normal, false);
    }
    seite.Versionszeile(kVersionsZeile, auftrag.Version);
}

void AuftragEinrichten(QPagedPaintDevice& geraet)
{
    geraet.setPageOrientation(QPageLayout::Landscape);
    if (auto* drucker = dynamic_cast<QPrinter*>(&geraet))
        drucker->setDocName(Auftragstitel());
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(&geraet))
        pdf->setTitle(Auftragstitel());
}

} // namespace

bool GebuehrenberichtAusgeben(QPagedPaintDevice& geraet, const Bericht& bericht, const GebuehrenberichtAuftrag& auftrag)
{
    auto* drucker = dynamic_cast<QPrinter*>(&geraet);
    if (drucker && !drucker->isValid())
        return false;
    AuftragEinrichten(geraet);

    QPainter painter;
    if (!painter.begin(&geraet))
        return false;
    const auto neueSeite = [&]() {
        if (geraet.newPage())
            return true;
        if (drucker)
            drucker->abort();
        painter.end();
        return false;
    };

    {
        DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
        GesamtseiteZeichnen(seite, bericht, auftrag);
    }
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen) {
        std::vector<const Anruf*> anrufe;
        for (const Anruf& a : bericht.anrufe) {
            if (a.satz.nebenstelle == nebenstelle)
                anrufe.push_back(&a);
        }
        // An extension without calls still gets its page, with sums of zero.
        std::size_t von = 0;
        do {
            const std::size_t bis = std::min(anrufe.size(), von + kAnrufeJeSeite);
            if (!neueSeite())
                return false;
            DruckSeite seite(painter, auftrag.MitRand, auftrag.Zeitpunkt);
            NachweisseiteZeichnen(seite, bericht, auftrag, nebenstelle,
                                  {anrufe.begin() + std::ptrdiff_t(von), anrufe.begin() + std::ptrdiff_t(bis)},
                                  bis == anrufe.size() ? &summen : nullptr);
            von = bis;
        } while (von < anrufe.size());
    }

    if (!painter.end())
        return false;
    return !drucker || drucker->printerState() != QPrinter::Error;
}
