// Measures the start-up read of the real program against quarn-sim at 9600-baud pacing:
// from the first request byte to the last byte of the charge block, and from the
// program's start to its first request byte. Prints both beside the floor the line
// allows.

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

constexpr double BytesProSekunde = 960.0; // 9600 baud, 10 bits a byte
constexpr double RuhezeitMs = 100.0;      // the quiet time that ends a received block
constexpr int TurnaroundMs = 20;
constexpr int Durchlaeufe = 3;

struct Messung
{
    double lesenMs = 0;
    double untergrenzeMs = 0;
    double ersteAnfrageMs = 0;
};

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

    const auto empfangen = sim.empfangeneBytes();
    const auto gesendet = sim.gesendeteBytes();
    if (empfangen.isEmpty() || gesendet.isEmpty())
        return false;
    const double ersteAnfrage = empfangen.first().ms;
    const double letztesByte = gesendet.last().ms;
    m.lesenMs = letztesByte - ersteAnfrage;
    m.ersteAnfrageMs = double(sim.startEchtzeitMs() - startEchtzeit) + ersteAnfrage;

    // Three answers; the quiet gaps of the first two lie inside the measured span, the
    // third one and the pause after the charge block come after its last byte.
    const double bytes = double(empfangen.size() + gesendet.size());
    m.untergrenzeMs = bytes / BytesProSekunde * 1000.0 + 2 * RuhezeitMs + 3 * TurnaroundMs;
    return true;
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
