// The writer that the crash test kills. The running program writes these four files only
// now and then, driven by the device and the user; no test hook makes it write them in a
// tight loop. So this program links the program's own libraries and calls the very same
// writer functions in a loop, each round with new contents that tell the round:
//   WinQuarn.INI  Einstellungen::ZeitpunktSchreiben (several keys, one replacement)
//   test.qrn      KonfigurationsDateiSpeichern (every byte of the image = round % 251)
//   winquarn.dat  Statistikdatei::StatistikFortschreiben, a new object each round, so
//                 that each round is a new run and backs up to winquarn.bak first
//   winquarn.log  Anrufprotokoll::VerbindungBeginnen and VerbindungAbschliessen
// Usage: absturz_schreiber <directory> <first round>. It says "bereit" on stdout before
// the first write and stops by itself after ten seconds should nobody kill it.

#include "settings/Einstellungen.h"
#include "charges/Anrufprotokoll.h"
#include "charges/Statistikdatei.h"
#include "model/KonfigurationsDatei.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    long long runde = std::atoll(argv[2]);

    Einstellungen einstellungen(dir.filePath(QStringLiteral("WinQuarn.INI")));
    const QString qrn = dir.filePath(QStringLiteral("test.qrn"));
    const QString dat = dir.filePath(QStringLiteral("winquarn.dat"));
    const QString bak = dir.filePath(QStringLiteral("winquarn.bak"));
    Anrufprotokoll protokoll(dir.filePath(QStringLiteral("winquarn.log")));
    KonfigurationsAbbild abbild;
    const QDateTime zeit(QDate(2026, 12, 15), QTime(14, 0));

    std::puts("bereit");
    std::fflush(stdout);
    QElapsedTimer uhr;
    uhr.start();
    for (; uhr.elapsed() < 10000; ++runde) {
        const QString nummer = QString::number(runde);
        einstellungen.ZeitpunktSchreiben(1, {nummer.right(4).rightJustified(4, u'0'), nummer, runde % 2 == 0, true});

        abbild.Daten().fill(static_cast<std::uint8_t>(runde % 251));
        if (!KonfigurationsDateiSpeichern(qrn, abbild).erfolgreich)
            return 1;

        Zaehlerstaende einheiten{};
        einheiten[1] = static_cast<int>(runde % 60000);
        einheiten[2] = static_cast<int>(runde / 60000 % 60000);
        const StatistikErgebnis statistik =
            Statistikdatei(dat, bak).StatistikFortschreiben(einheiten, 8, zeit.addSecs(60 * runde));
        if (statistik.Status == StatistikStatus::Schreibfehler || statistik.Status == StatistikStatus::NichtLesbar)
            return 1;

        const int satz = static_cast<int>(runde % 1000);
        protokoll.VerbindungBeginnen(satz, zeit, 21 + static_cast<int>(runde % 8), QStringLiteral("0-") + nummer,
                                     QStringLiteral("Runde"));
        protokoll.VerbindungAbschliessen(satz, {static_cast<int>(runde % 100), 0.12, 61});
    }
    return 0;
}
