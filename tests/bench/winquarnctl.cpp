// Measures a headless `winquarnctl sichern` against quarn-sim at 9600-baud pacing: from
// the client's start to its first request byte, and the read from the first request byte
// to the last byte of the charge block beside the floor the line allows.

#include "LeseMessung.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Odd on purpose: once the runs are sorted, index 5 / 2 = 2 is the true middle value, with two
// runs on either side.
constexpr int Durchlaeufe = 5;

// One run with its own home directory, simulator and client process, so nothing carries over to
// the next. Returns false if the simulator does not start, the client fails or the backup is
// incomplete; m is meant for use only after true.
bool Messen(Messung& m)
{
    TestHeim heim;
    SimProzess sim({QStringLiteral("--turnaround-ms"), QString::number(TurnaroundMs)});
    if (!sim.starten())
        return false;
    // Written only after sim.starten(), because the settings need the path of the pseudo-terminal
    // that the running simulator provides.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad()));
    const QString datei = heim.pfad() + QStringLiteral("/nacht.qrn");

    QProcess client;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // The client inherits the caller's environment except for the session bus address, so it
    // cannot find the desktop's bus through this variable.
    umgebung.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    client.setProcessEnvironment(umgebung);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    // Taken before start(), so that launching the process counts towards the time to the first
    // request.
    const qint64 startEchtzeit = QDateTime::currentMSecsSinceEpoch();
    client.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("sichern"), datei});
    const bool beendet = client.waitForFinished(30000);
    // Placed before the check so that the simulator is also stopped when the client timed out or
    // failed.
    sim.stoppen();
    // The exit code means something only once the client has finished, hence the order. A missing
    // file has size 0 and fails like a short one.
    if (!beendet || client.exitCode() != 0 || QFile(datei).size() != 1024)
        return false;

    return LesenAuswerten(sim, startEchtzeit, m);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<Messung> messungen;
    for (int i = 0; i < Durchlaeufe; ++i) {
        Messung m;
        if (!Messen(m)) {
            std::fprintf(stderr, "run %d: no complete backup\n", i + 1);
            return 1;
        }
        std::printf("run %d: read %.0f ms (floor %.0f ms, ratio %.3f), first request %.0f ms after start\n", i + 1,
                    m.lesenMs, m.untergrenzeMs, m.lesenMs / m.untergrenzeMs, m.ersteAnfrageMs);
        messungen.push_back(m);
    }
    // Builds the comparison for std::sort from a pointer to member, so one lambda can order the
    // runs by either of the measured times.
    const auto nach = [](double Messung::*wert) {
        return [wert](const Messung& a, const Messung& b) { return a.*wert < b.*wert; };
    };
    std::sort(messungen.begin(), messungen.end(), nach(&Messung::lesenMs));
    const Messung& lesen = messungen[messungen.size() / 2];
    std::sort(messungen.begin(), messungen.end(), nach(&Messung::ersteAnfrageMs));
    const double ersteAnfrage = messungen[messungen.size() / 2].ersteAnfrageMs;
    std::printf("median: read %.0f ms, floor %.0f ms, ratio %.3f (target <= 1.02); "
                "first request %.0f ms after start (target <= 100 ms)\n",
                lesen.lesenMs, lesen.untergrenzeMs, lesen.lesenMs / lesen.untergrenzeMs, ersteAnfrage);
    return 0;
}
