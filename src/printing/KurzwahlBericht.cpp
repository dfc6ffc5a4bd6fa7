#include "KurzwahlBericht.h"

#include "DruckSeite.h"

#include <QStringList>

#include <array>

namespace {

using G = DruckSeite::Groesse;

constexpr int kZeilenJeHaelfte = 30;
constexpr int kErsteZeile = 13;

struct Haelfte
{
    int kopfSpalte;           // header of the first column
    std::array<int, 4> spalten; // number, designation, dialled number, attributes
};

constexpr std::array<Haelfte, 2> kHaelften{{{8, {9, 13, 25, 34}}, {54, {55, 59, 71, 80}}}};

QString Nebenstellen(std::uint8_t maske, int anzahlAnschluesse)
{
    QStringList nummern;
    for (int k = 1; k <= anzahlAnschluesse; ++k) {
        if (maske & (1u << (k - 1)))
            nummern << QString::number(20 + k);
    }
    return nummern.join(QStringLiteral(", "));
}

void ZeileZeichnen(DruckSeite& seite, const Haelfte& h, int zeile, const KurzwahlDruckzeile& z,
                   int anzahlAnschluesse)
{
    seite.TextLinks(h.spalten[0], zeile, z.Nummer);
    seite.TextLinks(h.spalten[1], zeile, z.Bezeichnung);
    seite.TextLinks(h.spalten[2], zeile, z.Rufnummer);
    seite.TextLinks(h.spalten[3], zeile, KurzwahlDruckAttribute(z.Attribute, anzahlAnschluesse));
}

} // namespace

QString KurzwahlDruckAttribute(std::uint32_t attribute, int anzahlAnschluesse)
{
    QStringList teile;
    const QString baby = Nebenstellen(static_cast<std::uint8_t>(attribute >> 24), anzahlAnschluesse);
    const QString kurzwahl = Nebenstellen(static_cast<std::uint8_t>(attribute >> 16), anzahlAnschluesse);
    if (!baby.isEmpty())
        teile << QStringLiteral("Baby ") + baby;
    if (!kurzwahl.isEmpty())
        teile << QStringLiteral("KW ") + kurzwahl;
    return teile.join(u' ');
}

void KurzwahlBerichtZeichnen(DruckSeite& seite, const std::vector<KurzwahlDruckzeile>& zeilen,
                             int anzahlAnschluesse, const QString& version)
{
    seite.Seitenrahmen(15);
    seite.SchattenkastenImRaster(7, 11, 51, 45);
    seite.SchattenkastenImRaster(53, 11, 99, 45);

    seite.Schrift(G::Normal, true);
    for (const Haelfte& h : kHaelften) {
        seite.TextLinks(h.kopfSpalte, 12, QStringLiteral("Kurzwahl"));
        seite.TextLinks(h.spalten[1], 12, QStringLiteral("Bezeichnung"));
        seite.TextLinks(h.spalten[2], 12, QStringLiteral("Rufnummer"));
        seite.TextLinks(h.spalten[3], 12, QStringLiteral("Attribute"));
    }

    seite.Schrift(G::Normal, false);
    for (std::size_t i = 0; i < zeilen.size() && i < kHaelften.size() * kZeilenJeHaelfte; ++i) {
        const Haelfte& h = kHaelften[i / kZeilenJeHaelfte];
        const int zeile = kErsteZeile + 1 + static_cast<int>(i % kZeilenJeHaelfte);
        ZeileZeichnen(seite, h, zeile, zeilen[i], anzahlAnschluesse);
    }
    seite.Versionszeile(46, version);
}
