// Idle cost of the program in the tray: starts the real winquarn against quarn-sim
// (offscreen, temporary home) with "AUTOENDE", so that after the first read the program
// closes its own window, which hides it into the tray (or minimises it where there is no
// tray), exactly as the user's close does. Beside it, started the same way, runs a bare
// Qt Widgets window with thirteen empty tabs (this program with --leeres-fenster), which
// minimises itself. Then both are watched for 60 s: CPU time, resident memory and
// voluntary context switches (wake-ups) of all their threads, from /proc.
// Beside them, on a simulator of its own at the device's real speed, runs the headless
// recorder (winquarnctl aufzeichnen) in diagnostic mode, with a settings file of its own:
// its CPU against 0.02 % of a core and its resident memory against half the window's, and
// whether it has loaded a widget library.
// Usage: bench_leerlauf [seconds]   (default 600, the ten minutes the recorder's goals
// are set for; ctest runs it for a few seconds only, to see that it runs)
//
// Where the program's extra memory over the bare window lies (/proc/<pid>/smaps, heaptrack):
// the libraries it links (PrintSupport, D-Bus, SerialPort, sodium: each costs its symbol
// tables and relocated data as soon as it is loaded; the chart's Qt Charts and OpenGL come
// only with the chart's module), the code of the many
// widget classes its thirteen pages use, and the heap of those pages: about a thousand
// widgets, the matrix pictures of the overview pages and the window's back buffer.

#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <map>

#include <unistd.h>

namespace {

struct Probe
{
    double cpuSekunden = 0;
    long long rssKb = 0;
    std::map<long long, long long> wecker; // voluntary context switches per thread id
    int threads = 0;
};

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

long long StatusWert(const QByteArray& status, const QByteArray& schluessel)
{
    for (const QByteArray& zeile : status.split('\n')) {
        if (zeile.startsWith(schluessel + ':'))
            return zeile.mid(schluessel.size() + 1).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

Probe Messen(qint64 pid)
{
    Probe p;
    const QString basis = QStringLiteral("/proc/%1").arg(pid);
    // utime and stime are fields 14 and 15; the name in parentheses may hold blanks.
    const QByteArray stat = Lesen(basis + QStringLiteral("/stat"));
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felder.size() > 13)
        p.cpuSekunden = double(felder[11].toLongLong() + felder[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
    p.rssKb = StatusWert(Lesen(basis + QStringLiteral("/status")), "VmRSS");
    for (const QString& tid : QDir(basis + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        p.wecker[tid.toLongLong()] = StatusWert(Lesen(basis + QStringLiteral("/task/") + tid + QStringLiteral("/status")),
                                                "voluntary_ctxt_switches");
        ++p.threads;
    }
    return p;
}

void Ruhen(int ms)
{
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(20);
    }
}

int LeeresFenster(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    auto* reiter = new QTabWidget(&fenster);
    for (int i = 1; i <= 13; ++i)
        reiter->addTab(new QWidget(reiter), QStringLiteral("Seite %1").arg(i));
    fenster.setCentralWidget(reiter);
    fenster.resize(603, 319); // the size of the program's window
    fenster.show();
    QTimer::singleShot(1000, &fenster, &QWidget::showMinimized);
    return app.exec();
}

// Wake-ups of the threads that lived through the whole span (a thread that ended takes
// its count with it).
long long Wecker(const Probe& anfang, const Probe& ende)
{
    long long summe = 0;
    for (const auto& [tid, zahl] : ende.wecker) {
        if (const auto alt = anfang.wecker.find(tid); alt != anfang.wecker.end())
            summe += zahl - alt->second;
    }
    return summe;
}

bool Geladen(qint64 pid, const char* bibliothek)
{
    return Lesen(QStringLiteral("/proc/%1/maps").arg(pid)).contains(bibliothek);
}

void Zeigen(const char* name, const Probe& anfang, const Probe& ende, double sekunden)
{
    std::printf("%-12s CPU %.3f s = %.3f %% of a core, RSS %lld kB, %lld wake-ups (%.2f/s), threads %d -> %d\n",
                name, ende.cpuSekunden - anfang.cpuSekunden,
                100.0 * (ende.cpuSekunden - anfang.cpuSekunden) / sekunden, ende.rssKb, Wecker(anfang, ende),
                double(Wecker(anfang, ende)) / sekunden, anfang.threads, ende.threads);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--leeres-fenster")
        return LeeresFenster(argc, argv);

    QCoreApplication app(argc, argv);
    const int sekunden = argc > 1 ? QByteArray(argv[1]).toInt() : 600;
    if (sekunden <= 0)
        return 2;

    TestHeim heim;
    SimProzess sim;
    if (!sim.starten())
        return 1;
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad()));

    QProcess programm;
    programm.setProcessChannelMode(QProcess::ForwardedChannels);
    // LEERLAUF_HEAPTRACK=<file> runs the program under heaptrack, to see what holds its
    // memory; its figures then include heaptrack's own.
    if (const QString heaptrack = qEnvironmentVariable("LEERLAUF_HEAPTRACK"); !heaptrack.isEmpty())
        programm.start(QStringLiteral("heaptrack"),
                       {QStringLiteral("-o"), heaptrack, QStringLiteral(WINQUARN_BIN), QStringLiteral("AUTOENDE")});
    else
        programm.start(QStringLiteral(WINQUARN_BIN), {QStringLiteral("AUTOENDE")});
    QProcess leer;
    leer.setProcessChannelMode(QProcess::ForwardedChannels);
    leer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--leeres-fenster")});

    // The recorder on a line of its own, at 9600 baud as the device answers.
    SimProzess recorderSim({QStringLiteral("--freischaltcode"), QStringLiteral("12345678")});
    QTemporaryDir recorderHeim;
    if (!recorderSim.starten() || !recorderHeim.isValid())
        return 1;
    {
        QFile ini(recorderHeim.filePath(QStringLiteral("WinQuarn.INI")));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        ini.write("[Allgemein]\r\nAnschlu\xdf=COM1\r\nFreischaltcode=12345678\r\n[Schnittstellen]\r\nCOM1="
                  + recorderSim.ptyPfad().toLocal8Bit() + "\r\n");
    }
    QProcess recorder;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), recorderHeim.path());
    umgebung.insert(QStringLiteral("WINQUARN_PROGRAMMDATEI"), recorderHeim.filePath(QStringLiteral("winquarn")));
    umgebung.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    recorder.setProcessEnvironment(umgebung);
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("aufzeichnen")});

    if (!sim.warteAufMeldung(QStringLiteral("read charge"), 20000)) {
        std::fprintf(stderr, "no read\n");
        return 1;
    }
    if (!recorderSim.warteAufMeldung(QStringLiteral("diag on"), 20000)) {
        std::fprintf(stderr, "the recorder did not enter diagnostic mode\n");
        return 1;
    }
    // The close countdown after the charge pass, then a few seconds to settle.
    Ruhen(15000);
    if (programm.state() != QProcess::Running || leer.state() != QProcess::Running
        || recorder.state() != QProcess::Running) {
        std::fprintf(stderr, "a process ended\n");
        return 1;
    }

    const Probe programmAnfang = Messen(programm.processId());
    const Probe leerAnfang = Messen(leer.processId());
    const Probe recorderAnfang = Messen(recorder.processId());
    const int simMeldungenVorher = int(sim.meldungen().size());
    // Second by second, to tell the timer's tick from the bursts of the alarm check.
    std::map<long long, int> sekundenMitWeckern; // wake-ups in a second -> how many seconds
    QStringList ausreisser;
    double cpuRuhig = 0;   // CPU time of the seconds with the tick alone
    double cpuUnruhig = 0; // and of the others
    Probe vorige = programmAnfang;
    for (int i = 0; i < sekunden; ++i) {
        Ruhen(1000);
        const Probe jetzt = Messen(programm.processId());
        const long long wecker = Wecker(vorige, jetzt);
        ++sekundenMitWeckern[wecker];
        (wecker > 2 ? cpuUnruhig : cpuRuhig) += jetzt.cpuSekunden - vorige.cpuSekunden;
        if (wecker > 2)
            ausreisser << QStringLiteral("%1 at :%2").arg(wecker).arg(QTime::currentTime().second(), 2, 10, QChar(u'0'));
        vorige = jetzt;
    }
    const Probe programmEnde = vorige;
    const Probe leerEnde = Messen(leer.processId());
    const Probe recorderEnde = Messen(recorder.processId());
    const QStringList simMeldungen = sim.meldungen().mid(simMeldungenVorher);

    std::printf("idle for %d s after the first read, window closed into the tray:\n", sekunden);
    Zeigen("winquarn", programmAnfang, programmEnde, sekunden);
    Zeigen("bare window", leerAnfang, leerEnde, sekunden);
    Zeigen("recorder", recorderAnfang, recorderEnde, sekunden);
    const double cpuProzent = 100.0 * (programmEnde.cpuSekunden - programmAnfang.cpuSekunden) / sekunden;
    const double rssVerhaeltnis = double(programmEnde.rssKb) / double(leerEnde.rssKb);
    std::printf("ratio winquarn / bare window: RSS %.2f (target <= 1.30)\n", rssVerhaeltnis);
    std::printf("winquarn: CPU %.3f %% of a core (target <= 0.1 %%), %.2f wake-ups/s (the one-second timer alone: 1)\n",
                cpuProzent, double(Wecker(programmAnfang, programmEnde)) / sekunden);
    const double recorderCpu = 100.0 * (recorderEnde.cpuSekunden - recorderAnfang.cpuSekunden) / sekunden;
    std::printf("recorder: CPU %.4f %% of a core (target <= 0.02 %%), RSS %.2f of the window's (target <= 0.50), "
                "widget library %s, QtGui %s\n",
                recorderCpu, double(recorderEnde.rssKb) / double(programmEnde.rssKb),
                Geladen(recorder.processId(), "libQt6Widgets") ? "loaded" : "not loaded",
                Geladen(recorder.processId(), "libQt6Gui") ? "loaded" : "not loaded");
    std::printf("winquarn wake-ups per second:");
    for (const auto& [wecker, anzahl] : sekundenMitWeckern)
        std::printf(" %lld in %d s;", wecker, anzahl);
    std::printf("\n  seconds with more than 2: %s\n", qPrintable(ausreisser.join(QStringLiteral(", "))));
    const long long ruhig = sekundenMitWeckern[1] + sekundenMitWeckern[2] + sekundenMitWeckern[0];
    std::printf("  CPU in the %lld quiet seconds %.3f s (%.3f %% of a core), in the other %lld seconds %.3f s\n", ruhig,
                cpuRuhig, ruhig > 0 ? 100.0 * cpuRuhig / double(ruhig) : 0.0, sekunden - ruhig, cpuUnruhig);
    std::printf("  the device saw meanwhile (the alarm check at seconds 0 and 1 of each minute): %s\n",
                qPrintable(simMeldungen.join(QStringLiteral(", "))));
    // LEERLAUF_NACHHER=<s> keeps both running so long afterwards, for a look at their
    // /proc/<pid>/smaps.
    if (const int nachher = qEnvironmentVariableIntValue("LEERLAUF_NACHHER"); nachher > 0) {
        std::printf("pids: winquarn %lld, bare window %lld; kept for %d s\n", programm.processId(), leer.processId(),
                    nachher);
        std::fflush(stdout);
        Ruhen(nachher * 1000);
    }

    programm.kill();
    leer.kill();
    recorder.terminate();
    programm.waitForFinished(5000);
    leer.waitForFinished(5000);
    recorder.waitForFinished(20000);
    sim.stoppen();
    recorderSim.stoppen();
    return 0;
}
