// Measures the start-up read of the real program against quarn-sim at 9600-baud pacing:
// from the first request byte to the last byte of the charge block, and from the
// program's start to its first request byte. Prints both beside the floor the line
// allows: on the simulator's pty, and where ser2net is installed also through it on
// loopback, over raw TCP and over RFC 2217.

#include "LeseMessung.h"
#include "Ser2netProzess.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <memory>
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

enum class Weg { Pty, Roh, Rfc2217 };

bool Messen(Messung& m, Weg weg)
{
    TestHeim heim;
    SimProzess sim({QStringLiteral("--turnaround-ms"), QString::number(TurnaroundMs)});
    if (!sim.starten())
        return false;
    std::unique_ptr<Ser2netProzess> ser2net;
    QString wert = sim.ptyPfad();
    if (weg != Weg::Pty) {
        ser2net = std::make_unique<Ser2netProzess>(sim.ptyPfad());
        if (!ser2net->starten())
            return false;
        wert = weg == Weg::Roh ? ser2net->rohWert() : ser2net->rfc2217Wert();
    }
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(wert));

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
    struct Lauf
    {
        Weg weg;
        const char* name;
        const char* ziel;
    };
    std::vector<Lauf> laeufe{{Weg::Pty, "pty", "target <= 1.05; first request target <= 300 ms"}};
    if (Ser2netProzess::Programm().isEmpty()) {
        std::printf("ser2net is not installed (Debian package ser2net): the reads over the network are not measured\n");
    } else {
        laeufe.push_back({Weg::Roh, "ser2net raw", "target <= 1.02"});
        laeufe.push_back({Weg::Rfc2217, "ser2net rfc2217", "target <= 1.02"});
    }
    for (const Lauf& lauf : laeufe) {
        std::vector<Messung> messungen;
        for (int i = 0; i < Durchlaeufe; ++i) {
            Messung m;
            if (!Messen(m, lauf.weg)) {
                std::fprintf(stderr, "%s run %d: no complete read\n", lauf.name, i + 1);
                return 1;
            }
            std::printf("%s run %d: read %.0f ms (floor %.0f ms, ratio %.3f), first request %.0f ms after start\n",
                        lauf.name, i + 1, m.lesenMs, m.untergrenzeMs, m.lesenMs / m.untergrenzeMs, m.ersteAnfrageMs);
            messungen.push_back(m);
        }
        std::sort(messungen.begin(), messungen.end(),
                  [](const Messung& a, const Messung& b) { return a.lesenMs < b.lesenMs; });
        const Messung& mitte = messungen[messungen.size() / 2];
        std::printf("%s median: read %.0f ms, floor %.0f ms, ratio %.3f (%s); first request %.0f ms after start\n",
                    lauf.name, mitte.lesenMs, mitte.untergrenzeMs, mitte.lesenMs / mitte.untergrenzeMs, lauf.ziel,
                    mitte.ersteAnfrageMs);
    }
    return 0;
}
