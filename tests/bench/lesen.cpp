// Measures the start-up read of the real program against quarn-sim at 9600-baud pacing:
// from the first request byte to the last byte of the charge block, and from the
// program's start to its first request byte. Prints both beside the floor the line
// allows.

#include "LeseMessung.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Durchlaeufe = 3;

bool Warten(const SimProzess& sim, const QString& meldung, int ms)
{
    return sim.warteAufMeldung(meldung, ms);
}

void Ruhen(int ms)
{
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool Messen(Messung& m)
{
    TestHeim heim;
    SimProzess sim({QStringLiteral("--turnaround-ms"), QString::number(TurnaroundMs)});
    if (!sim.starten())
        return false;
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad()));

    QProcess programm;
    programm.setProcessChannelMode(QProcess::ForwardedChannels);
    const qint64 startEchtzeit = QDateTime::currentMSecsSinceEpoch();
    programm.start(QStringLiteral(WINQUARN_BIN), {});
    const bool fertig = Warten(sim, QStringLiteral("read charge"), 20000);
    Ruhen(fertig ? 1500 : 0); // the charge block is still on its way when it is asked for
    programm.kill();
    programm.waitForFinished(5000);
    sim.stoppen();
    if (!fertig)
        return false;

    return LesenAuswerten(sim, startEchtzeit, m);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    std::vector<Messung> messungen;
    for (int i = 0; i < Durchlaeufe; ++i) {
        Messung m;
        if (!Messen(m)) {
            std::fprintf(stderr, "run %d: no complete read\n", i + 1);
            return 1;
        }
        std::printf("run %d: read %.0f ms (floor %.0f ms, ratio %.3f), first request %.0f ms after start\n",
                    i + 1, m.lesenMs, m.untergrenzeMs, m.lesenMs / m.untergrenzeMs, m.ersteAnfrageMs);
        messungen.push_back(m);
    }
    std::sort(messungen.begin(), messungen.end(),
              [](const Messung& a, const Messung& b) { return a.lesenMs < b.lesenMs; });
    const Messung& mitte = messungen[messungen.size() / 2];
    std::printf("median: read %.0f ms, floor %.0f ms, ratio %.3f (target <= 1.05); "
                "first request %.0f ms after start (target <= 300 ms)\n",
                mitte.lesenMs, mitte.untergrenzeMs, mitte.lesenMs / mitte.untergrenzeMs, mitte.ersteAnfrageMs);
    return 0;
}
