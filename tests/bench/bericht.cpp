// Measures the call report over a large call log: a log of 1 000 000 records (about 110 MB)
// written as the program writes it, calling a few thousand numbers, and the same log with
// every call to a different number. For each it measures the time to sum the report, beside
// the time to read the log's bytes and beside mawk summing the same units, costs and talk
// time per extension from the log's fixed columns; and the resident memory the program
// needs for that. The goals: the report at most six times the bare reading and at most a
// quarter of mawk's time, within 64 MB; with a million numbers at most twice the time of a
// few thousand, within 256 MB. Times are judged by processor time, which other programs on
// the machine do not stretch; the wall clock is printed too.
//
//   bench_bericht [--records N] [--keep DIR]
//   bench_bericht --log FILE
//
// --log measures an existing call log (a real one, or one kept before) instead of writing
// them. Exits non-zero when a goal is missed or the report's totals differ from the log's
// or from mawk's.

#include "charges/Auswertung.h"
#include "charges/Verbindungstexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

using Uhr = std::chrono::steady_clock;

namespace {

constexpr int kDurchlaeufe = 5;
constexpr double kZielZeitverhaeltnis = 6.0;
constexpr double kZielAwkVerhaeltnis = 0.25;
constexpr double kZielSpeicherMb = 64.0;
constexpr double kZielNummernVerhaeltnis = 2.0;
constexpr double kZielNummernSpeicherMb = 256.0;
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
// numbers out of about 4 000 (or every call to another number), names now and then, some
// records never completed, and a damaged line now and then. Written in pieces, so that
// writing needs no memory either.
std::optional<Erwartet> LogSchreiben(const QString& pfad, int anzahl, bool jedeNummerNeu)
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
        const qint64 teilnehmer = jedeNummerNeu ? 1'000'000 + i : 1000 + qint64(i) * 7919 % 500;
        const QString nummer = QString::fromLatin1(vorwahl) + QString::number(teilnehmer);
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

// Calls, units, cents and seconds per extension out of the fixed columns of the record
// lines, as a user would sum them with awk; lines that are too short or do not start with a
// date are left out.
const char kAwkProgramm[] = R"(
length($0) >= 85 && /^[0-9][0-9]\.[0-9][0-9]\.[0-9][0-9][0-9][0-9] [0-9][0-9]/ {
    n = substr($0, 28, 2)
    anrufe[n]++
    rest = substr($0, 86)
    if (length(rest) >= 24) {
        einheiten[n] += substr(rest, 1, 6)
        k = substr(rest, 7, 10); sub(/[,.]/, "", k); cent[n] += k
        split(substr(rest, 17), d, ":"); sekunden[n] += d[1] * 60 + d[2]
    }
}
END { for (n in anrufe) printf "%s %d %d %d %d\n", n, anrufe[n], einheiten[n], cent[n], sekunden[n] }
)";

struct AwkLauf
{
    Messung zeit;
    std::map<int, Summen> nebenstellen;
};

// mawk over the log, its processor time taken from the kernel's account of the child.
std::optional<AwkLauf> AwkMessen(const QString& awk, const QString& pfad, const QString& ausgabe)
{
    AwkLauf lauf;
    for (int d = 0; d < kDurchlaeufe; ++d) {
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, QFile::encodeName(ausgabe).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray programm = QFile::encodeName(awk);
        const QByteArray datei = QFile::encodeName(pfad);
        char* argv[] = {const_cast<char*>(programm.constData()), const_cast<char*>(kAwkProgramm),
                        const_cast<char*>(datei.constData()), nullptr};
        const auto beginn = Uhr::now();
        pid_t kind = 0;
        const int fehler = posix_spawn(&kind, programm.constData(), &aktionen, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&aktionen);
        if (fehler != 0)
            return std::nullopt;
        int status = 0;
        rusage verbrauch{};
        if (wait4(kind, &status, 0, &verbrauch) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        const double wand = MsSeit(beginn);
        const double cpu = double(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1e3
                           + double(verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e3;
        lauf.zeit.wandMs = std::min(lauf.zeit.wandMs, wand);
        lauf.zeit.cpuMs = std::min(lauf.zeit.cpuMs, cpu);
    }
    QFile ergebnis(ausgabe);
    if (!ergebnis.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& zeile : ergebnis.readAll().split('\n')) {
        const QList<QByteArray> felder = zeile.split(' ');
        if (felder.size() == 5)
            lauf.nebenstellen[felder[0].toInt()] = {felder[1].toLongLong(), felder[2].toLongLong(),
                                                    felder[3].toLongLong(), felder[4].toLongLong()};
    }
    return lauf;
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

struct Protokoll
{
    QString name; // what the log holds, for the output
    QString pfad;
    std::optional<Erwartet> erwartet;
};

struct Ergebnis
{
    Messung lesen;
    Messung bericht;
    std::optional<AwkLauf> awk;
    double spitzeMb = -1;
    int fehler = 0;
};

Ergebnis Messen(const Protokoll& p, const QString& awk, const QString& awkAusgabe)
{
    Ergebnis e;
    qint64 bytes = BytesLesen(p.pfad); // into the page cache, for every measurement alike
    const Berichtsfilter filter{QDate(2000, 1, 1), QDate(2099, 12, 31), {}, false};
    const Zielarten zielarten;
    const Warnregeln regeln;
    std::optional<Bericht> bericht;
    for (int d = 0; d < kDurchlaeufe; ++d) {
        e.lesen.Messen([&] { bytes = BytesLesen(p.pfad); });
        e.bericht.Messen([&] { bericht = BerichtLesen(p.pfad, filter, zielarten, regeln); });
    }
    e.spitzeMb = SpeicherMb("VmHWM:");
    if (!bericht) {
        std::printf("FAIL: the report could not read %s\n", qPrintable(p.pfad));
        ++e.fehler;
        return e;
    }
    const Summen gesamt = bericht->Gesamt();
    if (p.erwartet && (gesamt.anrufe != p.erwartet->anrufe || gesamt.einheiten != p.erwartet->einheiten
                       || gesamt.kostenCent != p.erwartet->kostenCent || bericht->uebersprungen != p.erwartet->beschaedigt)) {
        std::printf("FAIL: report %lld calls, %lld units, %lld cents, %lld skipped; log %lld, %lld, %lld, %lld\n",
                    gesamt.anrufe, gesamt.einheiten, gesamt.kostenCent, bericht->uebersprungen, p.erwartet->anrufe,
                    p.erwartet->einheiten, p.erwartet->kostenCent, p.erwartet->beschaedigt);
        ++e.fehler;
    }
    std::printf("%s: %.1f MB, %lld calls, %lld skipped lines, %zu marked calls\n", qPrintable(p.name),
                double(bytes) / 1e6, gesamt.anrufe, bericht->uebersprungen, bericht->warnungen.size());
    std::printf("  reading the bytes: %.1f ms processor time, %.1f ms wall clock (%.0f MB/s)\n", e.lesen.cpuMs,
                e.lesen.wandMs, double(bytes) / 1e3 / e.lesen.wandMs);
    std::printf("  summing the report: %.1f ms processor time, %.1f ms wall clock (%.1f ns per record)\n",
                e.bericht.cpuMs, e.bericht.wandMs, e.bericht.cpuMs * 1e6 / double(std::max<qint64>(gesamt.anrufe, 1)));
    if (awk.isEmpty())
        return e;
    e.awk = AwkMessen(awk, p.pfad, awkAusgabe);
    if (!e.awk) {
        std::printf("FAIL: mawk could not sum %s\n", qPrintable(p.pfad));
        ++e.fehler;
        return e;
    }
    const std::map<int, Summen> nebenstellen(bericht->nebenstellen.begin(), bericht->nebenstellen.end());
    if (e.awk->nebenstellen != nebenstellen) {
        std::printf("FAIL: mawk's sums per extension differ from the report's\n");
        ++e.fehler;
    }
    std::printf("  mawk, the same sums per extension: %.1f ms processor time, %.1f ms wall clock\n",
                e.awk->zeit.cpuMs, e.awk->zeit.wandMs);
    return e;
}

double Verhaeltnis(double a, double b)
{
    return a / std::max(b, 1e-3);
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
    std::vector<Protokoll> protokolle;
    if (!optionen->log.isEmpty()) {
        protokolle.push_back({QStringLiteral("log"), optionen->log, std::nullopt});
    } else {
        for (const bool jedeNummerNeu : {false, true}) {
            Protokoll p{jedeNummerNeu ? QStringLiteral("log, every call to another number")
                                      : QStringLiteral("log, about 4 000 numbers"),
                        dir.filePath(jedeNummerNeu ? QStringLiteral("nummern.log") : QStringLiteral("winquarn.log")),
                        std::nullopt};
            const auto schreibBeginn = Uhr::now();
            p.erwartet = LogSchreiben(p.pfad, optionen->saetze, jedeNummerNeu);
            if (!p.erwartet) {
                std::fprintf(stderr, "the log could not be written to %s\n", qPrintable(p.pfad));
                return 1;
            }
            std::printf("%s: %d records written in %.1f s\n", qPrintable(p.name), optionen->saetze,
                        MsSeit(schreibBeginn) / 1000.0);
            protokolle.push_back(p);
        }
    }
    const QString awk = QStandardPaths::findExecutable(QStringLiteral("mawk"));
    if (awk.isEmpty())
        std::printf("mawk is not installed: the report is not compared with it\n");

    std::printf("resident memory before: %.1f MB\n", SpeicherMb("VmRSS:"));
    int fehler = 0;
    std::vector<Ergebnis> ergebnisse;
    for (const Protokoll& p : protokolle) {
        ergebnisse.push_back(Messen(p, awk, dir.filePath(QStringLiteral("awk.txt"))));
        fehler += ergebnisse.back().fehler;
    }
    if (!optionen->behalten.isEmpty() && optionen->log.isEmpty()) {
        QDir().mkpath(optionen->behalten);
        for (const Protokoll& p : protokolle) {
            const QString ziel = QDir(optionen->behalten).filePath(QFileInfo(p.pfad).fileName());
            QFile::remove(ziel);
            QFile::copy(p.pfad, ziel);
        }
    }

    const auto ziel = [&fehler](bool erreicht) {
        fehler += erreicht ? 0 : 1;
        return erreicht ? "" : "  MISSED";
    };
    const Ergebnis& e = ergebnisse.front();
    const double zeitVerhaeltnis = Verhaeltnis(e.bericht.cpuMs, e.lesen.cpuMs);
    std::printf("time ratio report/reading: %.2f processor time, %.2f wall clock (goal <= %.1f)%s\n", zeitVerhaeltnis,
                Verhaeltnis(e.bericht.wandMs, e.lesen.wandMs), kZielZeitverhaeltnis,
                ziel(zeitVerhaeltnis <= kZielZeitverhaeltnis));
    if (e.awk) {
        const double awkVerhaeltnis = Verhaeltnis(e.bericht.cpuMs, e.awk->zeit.cpuMs);
        std::printf("time ratio report/mawk: %.3f processor time, %.3f wall clock (goal <= %.2f)%s\n", awkVerhaeltnis,
                    Verhaeltnis(e.bericht.wandMs, e.awk->zeit.wandMs), kZielAwkVerhaeltnis,
                    ziel(awkVerhaeltnis <= kZielAwkVerhaeltnis));
    }
    std::printf("resident memory: peak %.1f MB (goal <= %.0f MB)%s\n", e.spitzeMb, kZielSpeicherMb,
                ziel(e.spitzeMb >= 0 && e.spitzeMb <= kZielSpeicherMb));
    if (ergebnisse.size() > 1) {
        const Ergebnis& n = ergebnisse.back();
        const double nummernVerhaeltnis = Verhaeltnis(n.bericht.cpuMs, e.bericht.cpuMs);
        std::printf("every call to another number: time ratio to about 4 000 numbers %.2f (goal <= %.1f)%s\n",
                    nummernVerhaeltnis, kZielNummernVerhaeltnis, ziel(nummernVerhaeltnis <= kZielNummernVerhaeltnis));
        if (n.awk)
            std::printf("every call to another number: time ratio report/mawk %.3f\n",
                        Verhaeltnis(n.bericht.cpuMs, n.awk->zeit.cpuMs));
        std::printf("every call to another number: resident memory peak %.1f MB (goal <= %.0f MB)%s\n", n.spitzeMb,
                    kZielNummernSpeicherMb, ziel(n.spitzeMb >= 0 && n.spitzeMb <= kZielNummernSpeicherMb));
    }
    std::printf("%s\n", fehler == 0 ? "OK" : "FAILED");
    return fehler == 0 ? 0 : 1;
}
