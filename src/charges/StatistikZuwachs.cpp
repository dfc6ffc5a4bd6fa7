/*
 * Compares what the extension counters in the statistics file rose by with the units the call log
 * accounts for, and stores the difference in the report. NichtZugeordnetLesen runs the chain: it
 * derives the file's path from the log's, sums the rises row by row, then subtracts the units
 * already in bericht.nebenstellen, so the report's extensions have to be filled in first.
 */
#include "StatistikZuwachs.h"

#include "GebuehrenAuswertung.h"
#include "Statistikdatei.h"

#include "model/Nebenstellen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <limits>

namespace {

// Turns a date into a number that sorts by day: 5 March 2024 gives 20240305. An invalid date gives
// offen, the open limit.
int Datumszahl(QDate datum, int offen)
{
    return datum.isValid() ? datum.year() * 10000 + datum.month() * 100 + datum.day() : offen;
}

// A row written while fewer extensions were present totals only those.
std::optional<Bezugswerte> Zeile(QStringView text)
{
    // The row doesn't say how many were present, so each count is tried. It affects only the check
    // of the total, not the counters returned.
    for (int anzahl = 8; anzahl >= 1; --anzahl) {
        if (std::optional<Bezugswerte> werte = Statistikdatei::GanzeZeileLesen(text, anzahl))
            return werte;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::array<qint64, 8>> StatistikZuwachsLesen(const QString& pfad, QDate von, QDate bis)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const int erster = Datumszahl(von, 0);
    const int letzter = Datumszahl(bis, std::numeric_limits<int>::max());
    std::array<qint64, 8> zuwachs{};
    std::optional<Bezugswerte> vorige;
    while (!datei.atEnd()) {
        QByteArray bytes = datei.readLine(Statistikdatei::ZeilenLaenge + 8);
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // Rows hold only ASCII; Latin-1 keeps any other byte as one character.
        const QString text = QString::fromLatin1(bytes);
        const std::optional<Bezugswerte> werte = Zeile(text);
        if (!werte)
            continue;
        // Zeile has already checked the length and the digits at these positions, so slicing and
        // toInt cannot fail.
        const int tag = text.sliced(8, 4).toInt() * 10000 + text.sliced(5, 2).toInt() * 100 + text.sliced(2, 2).toInt();
        // The first whole row only sets the starting point. Rows before the period still update
        // vorige, so its first rise starts from the last row before von.
        if (vorige && tag >= erster && tag <= letzter) {
            for (std::size_t k = 1; k <= 8; ++k)
                zuwachs[k - 1] += GebuehrenAuswertung::Anrufeinheiten(vorige->Bezugsstand[k], werte->Bezugsstand[k]);
        }
        vorige = werte;
    }
    return zuwachs;
}

QString StatistikdateiZumProtokoll(const QString& protokoll)
{
    const QFileInfo info(protokoll);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".dat");
}

void NichtZugeordnetEintragen(Bericht& bericht, const std::array<qint64, 8>& zuwachs, const std::vector<int>& gewaehlt)
{
    std::array<qint64, 8> getragen{};
    std::array<bool, 8> zeigen{};
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen) {
        const auto i = std::size_t(nebenstelle - ErsteNebenstelle);
        getragen[i] = summen.einheiten;
        zeigen[i] = true;
    }
    for (std::size_t i = 0; i < zeigen.size(); ++i) {
        const int nebenstelle = ErsteNebenstelle + int(i);
        // A choice overrides the calls: chosen extensions are listed even with 0, others dropped
        // even if they called.
        zeigen[i] = gewaehlt.empty() ? zeigen[i] || zuwachs[i] > 0 : std::ranges::find(gewaehlt, nebenstelle) != gewaehlt.end();
    }
    // Set even if no extension qualifies, unlike when the file can't be read. A rise of 50 with 42
    // logged leaves 8.
    auto& liste = bericht.nichtZugeordnet.emplace();
    for (std::size_t i = 0; i < zeigen.size(); ++i) {
        // A call charged after the period's last row, or a row the disk had no room for,
        // leaves the log ahead of the file: nothing is missing then.
        if (zeigen[i])
            liste.emplace_back(ErsteNebenstelle + int(i), std::max<qint64>(zuwachs[i] - getragen[i], 0));
    }
}

void NichtZugeordnetLesen(Bericht& bericht, const QString& protokoll, const Berichtsfilter& filter)
{
    if (const auto zuwachs = StatistikZuwachsLesen(StatistikdateiZumProtokoll(protokoll), filter.von, filter.bis))
        NichtZugeordnetEintragen(bericht, *zuwachs, filter.nebenstellen);
}
