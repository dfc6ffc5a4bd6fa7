/*
 * Turns one line of the chart list into pie slices, one for each extension with a positive value,
 * taking the counters either as they stand or as the difference from the line before. An
 * extension's colour depends on its position alone, so it stays the same when others drop out.
 */
#include "TortenStuecke.h"

#include "Zahlentexte.h"

QColor TortenFarbe(int k)
{
    static constexpr std::array<QRgb, 8> farben = {0x0000FF, 0xFF0000, 0xFFFF00, 0x008000,
                                                   0x808000, 0x800000, 0x008080, 0x000080};
    // k outside 1..8 makes at() throw; 0 wraps to a huge index.
    return QColor::fromRgb(farben.at(static_cast<std::size_t>(k - 1)));
}

std::vector<TortenStueck> TortenStueckeBerechnen(const QStringList& auswahlZeilen, int gewaehlt,
                                                 const std::array<QString, 9>& bezeichnungen)
{
    std::vector<TortenStueck> stuecke;
    const int anzahl = static_cast<int>(auswahlZeilen.size());
    if (gewaehlt < 0 || gewaehlt >= anzahl)
        return stuecke;

    const QString& zeile = auswahlZeilen[gewaehlt];
    // With counters 100, 130 and 170 in three entries, the middle one shows 30 and the last 170.
    const bool monatsdifferenz = gewaehlt > 0 && gewaehlt < anzahl - 1;
    for (int k = 1; k <= 8; ++k) {
        int wert = Zahlentexte::ZaehlerLesen(zeile, k);
        if (monatsdifferenz)
            wert -= Zahlentexte::ZaehlerLesen(auswahlZeilen[gewaehlt - 1], k);
        // A counter set back on the device would give a negative share.
        if (wert <= 0)
            continue;
        // Without a designation the slice names its extension.
        const QString name = bezeichnungen[k].isEmpty() ? QString::number(20 + k) : bezeichnungen[k];
        stuecke.push_back({QStringLiteral("%1: %2 Gebühreneinheiten").arg(name, QString::number(wert)), wert,
                           TortenFarbe(k)});
    }
    return stuecke;
}
