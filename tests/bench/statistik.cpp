// Measures what the statistics file costs the charge pass as the file grows: one pass
// (counters priced, reference read, a row appended) against a file of 10 rows and
// against one of 100000 rows, and the month scan of the large file at start. A pass
// reads only the end of the file, so both passes should cost about the same.

#include "charges/GebuehrenAuswertung.h"
#include "charges/Statistikdatei.h"
#include "model/KonfigurationsAbbild.h"
#include "StatistikKopf.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Uhr = std::chrono::steady_clock;

namespace {

constexpr int kDurchlaeufe = 51;
constexpr double kZielVerhaeltnis = 1.5;

double MsSeit(Uhr::time_point beginn)
{
    return std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// A file whose rows run over several years, one row per reading.
bool DateiAnlegen(const QString& pfad, int zeilen)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray inhalt = kStatistikKopf;
    Zaehlerstaende stand{};
    QDateTime zeit(QDate(1998, 1, 1), QTime(8, 0));
    for (int i = 0; i < zeilen; ++i) {
        stand[1 + i % 3] += 1;
        zeit = zeit.addSecs(3 * 3600);
        inhalt += Statistikdatei::Zeile(zeit, stand, stand[1] + stand[2] + stand[3]) + "\r\n";
    }
    return datei.write(inhalt) == inhalt.size();
}

struct Passmessung
{
    double ersterMs = 0;  // with the backup of the run
    double medianMs = 0;  // the passes after it
};

// The file-dependent part of a charge pass, each pass with a new count so that a row
// is appended every time.
Passmessung Messen(const QString& verzeichnis, const QString& name, int zeilen)
{
    const QString dat = verzeichnis + u'/' + name + QStringLiteral(".dat");
    const QString bak = verzeichnis + u'/' + name + QStringLiteral(".bak");
    if (!DateiAnlegen(dat, zeilen))
        return {};

    GebuehrenEinstellungen einstellungen;
    einstellungen.Einheitenpreis = 0.12;
    const GebuehrenAuswertung auswertung(einstellungen, QLocale::c());
    Statistikdatei statistik(dat, bak);
    KonfigurationsAbbild abbild;
    abbild.AbSchnittstellenSetzen(8);
    abbild.AbgeleiteteWerteSetzen();
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;

    Passmessung messung;
    std::vector<double> zeiten;
    for (int i = 0; i < kDurchlaeufe + 1; ++i) {
        // Above every count of the prepared files, so that each pass shows increases.
        for (int k = 1; k <= 8; ++k)
            abbild.EinheitenSetzen(k, std::uint16_t(20000 + i));
        const auto beginn = Uhr::now();
        const GebuehrenErgebnis ergebnis = auswertung.Auswerten(abbild, einheiten, auswahl);
        const StatistikErgebnis s = statistik.StatistikFortschreiben(einheiten, 8);
        const Zuwaechse z = auswertung.ZuwaechseBerechnen(einheiten, 8, s.Bezug);
        const double ms = MsSeit(beginn);
        if (s.Status != StatistikStatus::Angehaengt || z.DiffSumme.isEmpty() || ergebnis.DDEKosten.isEmpty()) {
            std::fprintf(stderr, "%s: pass %d appended no row\n", qPrintable(name), i + 1);
            return {};
        }
        if (i == 0)
            messung.ersterMs = ms;
        else
            zeiten.push_back(ms);
    }
    messung.medianMs = Median(zeiten);
    return messung;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir verzeichnis;
    if (!verzeichnis.isValid())
        return 1;

    const Passmessung klein = Messen(verzeichnis.path(), QStringLiteral("klein"), 10);
    const Passmessung gross = Messen(verzeichnis.path(), QStringLiteral("gross"), 100000);
    if (klein.medianMs <= 0 || gross.medianMs <= 0)
        return 1;

    std::vector<double> scans;
    int eintraege = 0;
    for (int i = 0; i < 5; ++i) {
        Statistikdatei statistik(verzeichnis.path() + QStringLiteral("/gross.dat"),
                                 verzeichnis.path() + QStringLiteral("/gross.bak"));
        const auto beginn = Uhr::now();
        eintraege = static_cast<int>(statistik.StatistikEinlesen().Eintraege.size());
        scans.push_back(MsSeit(beginn));
    }

    const double verhaeltnis = gross.medianMs / klein.medianMs;
    std::printf("charge pass, 10 rows:       %.3f ms (first of the run, with backup: %.3f ms)\n",
                klein.medianMs, klein.ersterMs);
    std::printf("charge pass, 100000 rows:   %.3f ms (first of the run, with backup: %.3f ms)\n",
                gross.medianMs, gross.ersterMs);
    std::printf("month scan at start, 100000 rows: %.1f ms (%d entries)\n", Median(scans), eintraege);
    std::printf("ratio of the passes: %.3f (target <= %.1f)\n", verhaeltnis, kZielVerhaeltnis);
    return verhaeltnis <= kZielVerhaeltnis ? 0 : 2;
}
