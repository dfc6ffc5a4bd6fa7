#include "GebuehrenAuswertung.h"

#include "Zahlentexte.h"
#include "model/KonfigurationsAbbild.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <utility>

using Zahlentexte::Festkomma;

namespace {
QString Zuwachs(int neu, int alt)
{
    // 130 against 118 gives "(+12)"; an equal or lower counter gives an empty text.
    return alt < neu ? QStringLiteral("(+%1)").arg(neu - alt) : QString();
}
} // namespace

GebuehrenAuswertung::GebuehrenAuswertung(GebuehrenEinstellungen einstellungen, QLocale locale)
    : einstellungen_(std::move(einstellungen))
    , locale_(std::move(locale))
{
}

double GebuehrenAuswertung::Kosten(int k, int einheiten) const
{
    // Up to the old count the costs were fixed earlier; a counter at or below it (set
    // back on the device) is priced from scratch.
    const int alt = einstellungen_.AlteEinheiten[k];
    // With a price of 0.10, 100 old units and old costs of 12.00, a counter of 130 costs 0.10 * 30
    // + 12.00 = 15.00, while a counter of 80 costs 8.00.
    if (alt < einheiten)
        return einstellungen_.Einheitenpreis * (einheiten - alt) + einstellungen_.AlteKosten[k];
    return einstellungen_.Einheitenpreis * einheiten;
}

QString GebuehrenAuswertung::Uebersichtszeile(const Zaehlerstaende& einheiten)
{
    QString zeile(18, u' ');
    for (int k = 1; k <= 8; ++k)
        zeile += QString::number(einheiten[k]).rightJustified(8, u' ');
    return zeile;
}

GebuehrenErgebnis GebuehrenAuswertung::Auswerten(const KonfigurationsAbbild& abbild,
                                                 Zaehlerstaende& einheiten,
                                                 AuswahlListe& auswahl) const
{
    GebuehrenErgebnis e;
    const int n = std::clamp(abbild.AnzahlAnschluesse(), 0, KonfigurationsAbbild::MaxAnschluesse);
    e.AnzahlAnschluesse = n;

    // Counters above n keep the caller's values, yet still go into the overview line and
    // DDEEinheiten, which cover all eight.
    for (int k = 1; k <= n; ++k) {
        einheiten[k] = abbild.Einheiten(k);
        e.EinheitenTexte[k] = QString::number(einheiten[k]);
    }

    e.Uebersichtszeile = Uebersichtszeile(einheiten);
    e.UebersichtAngehaengt = auswahl.UebersichtEintragen(e.Uebersichtszeile);

    QStringList alleEinheiten;
    for (int k = 1; k <= 8; ++k)
        alleEinheiten.append(QString::number(einheiten[k]));
    e.DDEEinheiten = alleEinheiten.join(u';');

    QStringList kosten;
    for (int k = 1; k <= n; ++k) {
        const double c = Kosten(k, einheiten[k]);
        e.GesamtEinheiten += einheiten[k];
        e.Anschlusskosten[k] = c;
        // Adds the unrounded costs, so the total can differ slightly from the sum of the texts.
        e.GesamtKosten += c;
        e.KostenTexte[k] = Festkomma(c, 4, locale_);
        kosten.append(e.KostenTexte[k]);
    }
    e.DDEKosten = kosten.join(u';');
    e.EinheitenSumme = QString::number(e.GesamtEinheiten);
    e.KostenSumme = Festkomma(e.GesamtKosten, 6, locale_);
    return e;
}

Zuwaechse GebuehrenAuswertung::ZuwaechseBerechnen(const Zaehlerstaende& einheiten,
                                                  int anzahlAnschluesse, const Bezugswerte& bezug) const
{
    Zuwaechse z;
    const int n = std::clamp(anzahlAnschluesse, 0, 8);
    int summe = 0;
    for (int k = 1; k <= n; ++k) {
        z.DiffTexte[k] = Zuwachs(einheiten[k], bezug.Bezugsstand[k]);
        summe += einheiten[k];
    }
    // The rise of the total is not the sum of the rises: with counters going from 10 to 15 and
    // from 20 to 18, and a Bezugssumme of 30, the texts are "(+5)", an empty one and "(+3)" for
    // the total.
    z.DiffSumme = Zuwachs(summe, bezug.Bezugssumme);
    return z;
}

VerbindungsAbschluss GebuehrenAuswertung::VerbindungAbschliessen(int einheiten, int bezugsstand,
                                                                 const QDateTime& beginn,
                                                                 const QDateTime& jetzt) const
{
    const qint64 dauer = jetzt.toSecsSinceEpoch() - beginn.toSecsSinceEpoch();
    return Abschluss(Anrufeinheiten(bezugsstand, einheiten), std::max<qint64>(dauer, 0));
}

int GebuehrenAuswertung::Anrufeinheiten(int bezugsstand, int zaehler)
{
    // The device counts 16 bits.
    constexpr int kZaehlerUmfang = 65536;
    constexpr int kUeberlaufNaehe = 1000;
    if (zaehler >= bezugsstand)
        return zaehler - bezugsstand;
    if (bezugsstand >= kZaehlerUmfang - 1 - kUeberlaufNaehe && bezugsstand < kZaehlerUmfang)
        return kZaehlerUmfang - bezugsstand + std::max(zaehler, 0);
    return std::max(zaehler, 0);
}

void GebuehrenAuswertung::EinheitenpreisSetzen(double preis)
{
    einstellungen_.Einheitenpreis = preis >= 0.0 && preis <= 9.99 ? preis : 0.0;
}

VerbindungsAbschluss GebuehrenAuswertung::Abschluss(int einheiten, qint64 dauerSekunden) const
{
    VerbindungsAbschluss a;
    a.Einheiten = einheiten;
    // A negative rise is kept and gives negative costs, with a duration of 0.
    a.Kosten = einstellungen_.Einheitenpreis * a.Einheiten;
    // A call that cost nothing was not connected: it has no duration.
    if (a.Einheiten > 0)
        a.DauerSekunden = int(std::min<qint64>(dauerSekunden, std::numeric_limits<int>::max()));
    return a;
}
