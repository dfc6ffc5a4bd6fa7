/*
 * Lays out the speed-dial list on one page as two boxes side by side, with the same four columns
 * in both. kHaelften holds the column positions and Ende derives a cell's right limit from them,
 * so headers and rows share one geometry. KurzwahlBerichtZeichnen draws everything on the caller's
 * DruckSeite, and a row's attribute word becomes text through KurzwahlDruckAttribute on the way.
 */
#include "KurzwahlBericht.h"

#include "DruckSeite.h"
#include "model/Nebenstellen.h"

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
    int ende;                 // where the half's box ends
};

// The ends 51 and 99 equal the right edges of the two boxes drawn below, so change them together.
constexpr std::array<Haelfte, 2> kHaelften{{{8, {9, 13, 25, 34}, 51}, {54, {55, 59, 71, 80}, 99}}};

// Where the cell of column i of the half ends: at the next column, the last at the box.
int Ende(const Haelfte& h, std::size_t i)
{
    return i + 1 < h.spalten.size() ? h.spalten[i + 1] : h.ende;
}

// Bit k - 1 of maske stands for extension k: a mask of 5 names the first and the third. With
// anzahlAnschluesse at 2 only the first remains.
QString Nebenstellen(std::uint8_t maske, int anzahlAnschluesse)
{
    QStringList nummern;
    for (int k = 1; k <= anzahlAnschluesse; ++k) {
        if (maske & (1u << (k - 1)))
            nummern << QString::number(Nebenstellennummer(k));
    }
    return nummern.join(QStringLiteral(", "));
}

void ZeileZeichnen(DruckSeite& seite, const Haelfte& h, int zeile, const KurzwahlDruckzeile& z,
                   int anzahlAnschluesse)
{
    // Same order as Haelfte::spalten, because one index picks both the text and its column.
    const std::array<QString, 4> texte{z.Nummer, z.Bezeichnung, z.Rufnummer,
                                       KurzwahlDruckAttribute(z.Attribute, anzahlAnschluesse)};
    for (std::size_t i = 0; i < texte.size(); ++i)
        seite.ZelleLinks(h.spalten[i], Ende(h, i), zeile, texte[i]);
}

} // namespace

QString KurzwahlDruckAttribute(std::uint32_t attribute, int anzahlAnschluesse)
{
    QStringList teile;
    // The top byte is the baby-call mask, the one below it the speed-dial mask; the cast cuts off
    // the higher bits that the shift by 16 leaves. 0x03050000 gives the masks 3 and 5. The low 16
    // bits are not printed.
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
    seite.Seitenrahmen(15, DruckSeite::Geraetetitel());
    seite.SchattenkastenImRaster(7, 11, 51, 45);
    seite.SchattenkastenImRaster(53, 11, 99, 45);

    seite.Schrift(G::Normal, true);
    // The headers are kept apart by their cells, not by the widths of whatever font the
    // system gives for Arial.
    for (const Haelfte& h : kHaelften) {
        seite.ZelleLinks(h.kopfSpalte, Ende(h, 0), 12, QStringLiteral("Kurzwahl"));
        seite.ZelleLinks(h.spalten[1], Ende(h, 1), 12, QStringLiteral("Bezeichnung"));
        seite.ZelleLinks(h.spalten[2], Ende(h, 2), 12, QStringLiteral("Rufnummer"));
        seite.ZelleLinks(h.spalten[3], Ende(h, 3), 12, QStringLiteral("Attribute"));
    }

    seite.Schrift(G::Normal, false);
    // Rows past the sixtieth are dropped. Index 29 lands in the left half on row 43, index 30 in
    // the right half on row 14; row 13 stays empty below the headers.
    for (std::size_t i = 0; i < zeilen.size() && i < kHaelften.size() * kZeilenJeHaelfte; ++i) {
        const Haelfte& h = kHaelften[i / kZeilenJeHaelfte];
        const int zeile = kErsteZeile + 1 + static_cast<int>(i % kZeilenJeHaelfte);
        ZeileZeichnen(seite, h, zeile, zeilen[i], anzahlAnschluesse);
    }
    seite.Versionszeile(46, version);
}
