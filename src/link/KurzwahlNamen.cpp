#include "KurzwahlNamen.h"

namespace {

constexpr int kErsterCode = 301;
constexpr int kLetzterCode = 360;
// Only the first 20 characters of a dialled number are compared: no speed dial is longer.
constexpr int kVergleichsLaenge = 20;

int KurzwahlAusCode(const QString& nummer)
{
    if (nummer.size() != 3 || nummer.front() != u'3')
        return 0;
    bool ok = false;
    const int code = nummer.toInt(&ok);
    return ok && code >= kErsterCode && code <= kLetzterCode ? code - 300 : 0;
}

} // namespace

BenannteNummer NummerBenennen(const QString& gewaehlt, bool spontaneAmtsholung, const Kurzwahlverzeichnis& kurzwahlen)
{
    BenannteNummer ergebnis{gewaehlt, {}};
    if (const int n = KurzwahlAusCode(gewaehlt); n > 0) {
        const Kurzwahl& k = kurzwahlen[static_cast<std::size_t>(n)];
        // Without a stored number the dialled code says more than an empty text would.
        if (!k.rufnummer.isEmpty())
            ergebnis.nummer = spontaneAmtsholung ? k.rufnummer : k.rufnummer.left(1) + u'-' + k.rufnummer.mid(1);
        ergebnis.name = k.bezeichnung.left(kKurzwahlNameLaenge);
    }
    if (!ergebnis.name.isEmpty())
        return ergebnis;

    const QString vergleich = ergebnis.nummer.left(kVergleichsLaenge).remove(u'-');
    for (std::size_t n = 1; n < kurzwahlen.size(); ++n) {
        // An unused speed dial would otherwise name every empty number.
        if (!kurzwahlen[n].rufnummer.isEmpty() && vergleich == kurzwahlen[n].rufnummer)
            ergebnis.name = kurzwahlen[n].bezeichnung.left(kKurzwahlNameLaenge);
    }
    return ergebnis;
}
