// Measures the call report over a large call log: a log of 1 000 000 records (about 110 MB)
// written as the program writes it, the time to read its bytes and the time to sum the
// report over it, and the resident memory the program needs for that. The report reads the
// log piece by piece into one buffer, as the bare reading does, so it should take at most
// three times the time of the bare reading and stay within 64 MB whatever the size of the
// log. On a fast machine the bare reading is a copy out of the page cache of 13 to 20 ns per
// record, and checking and summing a record costs about as much again. The time ratio is
// judged by processor time, which other programs on the machine do not stretch; the wall
// clock is printed too.
//
//   bench_bericht [--records N] [--keep DIR]
//   bench_bericht --log FILE
//
// --log measures an existing call log (a real one, or one kept before) instead of writing
// one. Exits non-zero when a goal is missed or the report's totals differ from the log's.

#include "charges/Auswertung.h"
#include "charges/Verbindungstexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include <time.h>

using Uhr = std::chrono::steady_clock;

namespace {

constexpr int kDurchlaeufe = 5;
constexpr double kZielZeitverhaeltnis = 3.0;
constexpr double kZielSpeicherMb = 64.0;
constexpr int kBeschaedigtAlle = 100'000;

double MsSeit(Uhr::time_point beginn)
{
    return std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
}

// The processor time of this thread, kernel time included: on a machine that others share,
// the wall clock also counts the time the thread waited for a processor.
double CpuZeitMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Messung
{
    double wandMs = 1e300;
    double cpuMs = 1e300;

    template <typename F>
    void Messen(F&& f)
    {
        const auto beginn = Uhr::now();
        const double cpu = CpuZeitMs();
        f();
        cpuMs = std::min(cpuMs, CpuZeitMs() - cpu);
        wandMs = std::min(wandMs, MsSeit(beginn));
    }
};

double SpeicherMb(const char* feld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith(feld))
            return zeile.mid(int(qstrlen(feld))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

struct Erwartet
{
    qint64 anrufe = 0;
    qint64 einheiten = 0;
    qint64 kostenCent = 0;
    qint64 beschaedigt = 0;
};

// A year of calls on all extensions: local, long-distance, mobile, foreign and special
// numbers out of a few thousand, names now and then, some records never completed, and a
// damaged line now and then. Written in pieces, so that writing needs no memory either.
std::optional<Erwartet> LogSchreiben(const QString& pfad, int anzahl)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    static const std::array<const char*, 10> alltag{"", "", "089", "0301", "0221", "0170", "0151", "089", "0301", "0221"};
    static const std::array<QString, 4> namen{QStringLiteral("Müller & Söhne"), QStringLiteral("Praxis Dr. Huber"),
                                              QStringLiteral("Großhandel Nord"), QStringLiteral("Oma")};
    QByteArray stueck = "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       "
                        "Einheiten  Kosten  Dauer\r\n"
                        + QByteArray(110, '=') + "\r\n\r\n";
    Erwartet e;
    QDateTime zeit(QDate(2025, 1, 1), QTime(0, 0));
    for (int i = 0; i < anzahl; ++i) {
        zeit = zeit.addSecs(31);
        // Special-rate and foreign numbers are rare, as in an office.
        const char* vorwahl = i % 997 == 0 ? "0900" : i % 311 == 0 ? "0043" : alltag[static_cast<std::size_t>(i % 10)];
        const QString nummer = QString::fromLatin1(vorwahl) + QString::number(1000 + qint64(i) * 7919 % 300);
        const QString name = i % 3 == 0 ? namen[static_cast<std::size_t>(i % 4)] : QString();
        stueck += "\r\n" + ProtokollBeginn(zeit, 21 + i % 8, nummer, name).toLatin1();
        ++e.anrufe;
        if (i % 50 != 49) {
            const int einheiten = i % 9;
            stueck += ProtokollAbschluss({einheiten, einheiten * 0.12, 30 + i % 900}, deutsch).toLatin1();
            e.einheiten += einheiten;
            e.kostenCent += einheiten * 12;
        }
        if (i % kBeschaedigtAlle == kBeschaedigtAlle - 1) {
            stueck += "\r\n01.01.2025 00:0";
            ++e.beschaedigt;
        }
        if (stueck.size() > (1 << 20)) {
            if (datei.write(stueck) != stueck.size())
                return std::nullopt;
            stueck.clear();
        }
    }
    if (datei.write(stueck) != stueck.size())
        return std::nullopt;
    return e;
}

// The bare reading the report is measured against: the same file, in pieces of 1 MiB. Other
// piece sizes read it no faster; the report takes smaller ones, which suit its own work.
// Returns the number of bytes.
qint64 BytesLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    std::vector<char> puffer(std::size_t(1) << 20);
    qint64 bytes = 0;
    qint64 gelesen = 0;
    while ((gelesen = datei.read(puffer.data(), qint64(puffer.size()))) > 0)
        bytes += gelesen;
    return bytes;
}

struct Optionen
{
    int saetze = 1'000'000;
    QString behalten;
    QString log;
};

std::optional<Optionen> OptionenLesen(const QStringList& argumente)
{
    Optionen o;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        if (i + 1 >= argumente.size())
            return std::nullopt;
        bool ok = true;
        if (argumente[i] == QLatin1String("--records"))
            o.saetze = argumente[++i].toInt(&ok);
        else if (argumente[i] == QLatin1String("--keep"))
            o.behalten = argumente[++i];
        else if (argumente[i] == QLatin1String("--log"))
            o.log = argumente[++i];
        else
            return std::nullopt;
        if (!ok || o.saetze < 1)
            return std::nullopt;
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto optionen = OptionenLesen(app.arguments());
    if (!optionen) {
        std::fprintf(stderr, "usage: bench_bericht [--records N] [--keep DIR] | --log FILE\n");
        return 2;
    }
    QTemporaryDir dir;
    QString pfad = optionen->log;
    std::optional<Erwartet> erwartet;
    if (pfad.isEmpty()) {
        pfad = dir.filePath(QStringLiteral("winquarn.log"));
        const auto schreibBeginn = Uhr::now();
        erwartet = LogSchreiben(pfad, optionen->saetze);
        if (!erwartet) {
            std::fprintf(stderr, "the log could not be written to %s\n", qPrintable(pfad));
            return 1;
        }
        std::printf("log of %d records written in %.1f s\n", optionen->saetze, MsSeit(schreibBeginn) / 1000.0);
    }

    qint64 bytes = BytesLesen(pfad); // into the page cache, for both measurements alike
    const double speicherVorher = SpeicherMb("VmRSS:");

    const Berichtsfilter filter{QDate(2000, 1, 1), QDate(2099, 12, 31), {}, false};
    const Zielarten zielarten;
    const Warnregeln regeln;
    Messung lesen;
    Messung summieren;
    std::optional<Bericht> bericht;
    for (int d = 0; d < kDurchlaeufe; ++d) {
        lesen.Messen([&] { bytes = BytesLesen(pfad); });
        summieren.Messen([&] { bericht = BerichtLesen(pfad, filter, zielarten, regeln); });
    }
    const double spitze = SpeicherMb("VmHWM:");

    int fehler = 0;
    if (!bericht) {
        std::printf("FAIL: the report could not read the log\n");
        return 1;
    }
    const Summen gesamt = bericht->Gesamt();
    if (erwartet && (gesamt.anrufe != erwartet->anrufe || gesamt.einheiten != erwartet->einheiten
        || gesamt.kostenCent != erwartet->kostenCent || bericht->uebersprungen != erwartet->beschaedigt)) {
        std::printf("FAIL: report %lld calls, %lld units, %lld cents, %lld skipped; log %lld, %lld, %lld, %lld\n",
                    gesamt.anrufe, gesamt.einheiten, gesamt.kostenCent, bericht->uebersprungen, erwartet->anrufe,
                    erwartet->einheiten, erwartet->kostenCent, erwartet->beschaedigt);
        ++fehler;
    }
    if (erwartet && !optionen->behalten.isEmpty()) {
        QDir().mkpath(optionen->behalten);
        const QString ziel = QDir(optionen->behalten).filePath(QStringLiteral("winquarn.log"));
        QFile::remove(ziel);
        QFile::copy(pfad, ziel);
    }

    const double zeitVerhaeltnis = summieren.cpuMs / std::max(lesen.cpuMs, 1e-3);
    const double wandVerhaeltnis = summieren.wandMs / std::max(lesen.wandMs, 1e-3);
    const double speicherVerhaeltnis = spitze / kZielSpeicherMb;
    std::printf("log: %.1f MB, %lld calls, %lld skipped lines, %zu marked calls\n", double(bytes) / 1e6,
                gesamt.anrufe, bericht->uebersprungen, bericht->warnungen.size());
    std::printf("reading the bytes: %.1f ms processor time, %.1f ms wall clock (%.0f MB/s)\n", lesen.cpuMs,
                lesen.wandMs, double(bytes) / 1e3 / lesen.wandMs);
    std::printf("summing the report: %.1f ms processor time, %.1f ms wall clock (%.0f ns per record)\n",
                summieren.cpuMs, summieren.wandMs, summieren.cpuMs * 1e6 / double(std::max<qint64>(gesamt.anrufe, 1)));
    std::printf("time ratio report/reading: %.2f processor time, %.2f wall clock (goal <= %.1f)\n", zeitVerhaeltnis,
                wandVerhaeltnis, kZielZeitverhaeltnis);
    std::printf("resident memory: %.1f MB before, peak %.1f MB; ratio to %.0f MB: %.2f (goal <= 1)\n", speicherVorher,
                spitze, kZielSpeicherMb, speicherVerhaeltnis);
    if (zeitVerhaeltnis > kZielZeitverhaeltnis)
        ++fehler;
    if (spitze < 0 || spitze > kZielSpeicherMb)
        ++fehler;
    std::printf("%s\n", fehler == 0 ? "OK" : "FAILED");
    return fehler == 0 ? 0 : 1;
}
