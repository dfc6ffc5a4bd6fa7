/*
 * Reads the charge settings through two reader functions supplied by the caller. Amounts come as
 * text with a decimal comma and become 0 when they cannot be read; the unit price is also checked
 * for its range, the old costs are not.
 */
#include "GebuehrenEinstellungen.h"

#include <cmath>

namespace {
constexpr qsizetype kBetragLaengeMax = 10;
const QString kBetragVorgabe = QStringLiteral("0,00");
} // namespace

double GebuehrenEinstellungen::DezimaltextLesen(QStringView text)
{
    QString zahl = text.left(kBetragLaengeMax).toString();
    const qsizetype komma = zahl.indexOf(u',');
    if (komma >= 0)
        zahl[komma] = u'.';
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok && std::isfinite(wert) ? wert : 0.0;
}

double GebuehrenEinstellungen::PreisLesen(QStringView text)
{
    const double preis = DezimaltextLesen(text);
    return preis >= 0.0 && preis <= PreisMax ? preis : 0.0;
}

GebuehrenEinstellungen GebuehrenEinstellungen::Lesen(const TextLeser& text, const ZahlLeser& zahl)
{
    GebuehrenEinstellungen e;
    e.Einheitenpreis = PreisLesen(text(QStringLiteral("Allgemein"), QStringLiteral("Kosten"), kBetragVorgabe));
    for (int k = 1; k <= 8; ++k) {
        const QString nebenstelle = QString::number(20 + k);
        e.AlteEinheiten[k] = zahl(QStringLiteral("AlteEinheiten"), nebenstelle, 0);
        e.AlteKosten[k] = DezimaltextLesen(text(QStringLiteral("AlteKosten"), nebenstelle, kBetragVorgabe));
    }
    return e;
}
