// Measures how closely BlockSenden keeps the device's pacing: a 107-byte base block goes
// through the real serial component to a pseudo-terminal, whose far end timestamps
// every byte as it arrives. The times at which the bytes were handed to the port are
// taken as well, to tell the program's pacing from delivery delays of the machine.

#include "PseudoTerminal.h"
#include "link/SerielleSchnittstelle.h"
#include "link/Uebertragung.h"
#include "model/FirmwareStufen.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

using namespace std::chrono;
using Uhr = steady_clock;
using Zeiten = std::vector<Uhr::time_point>;

namespace {

constexpr int kAnzahl = 107;
constexpr int kGruppen = (kAnzahl + 2) / 3;
constexpr std::size_t kBytesAufDerLeitung = kGruppen * 4;

// The serial port, with the time each byte was handed over.
class ZeitnehmendeLeitung final : public Leitung
{
public:
    explicit ZeitnehmendeLeitung(SerielleSchnittstelle& port)
        : port_(port)
    {
    }
    bool Oeffnen(const QString& name, const QString& pfad) override { return port_.Oeffnen(name, pfad); }
    void Schliessen() override { port_.Schliessen(); }
    bool IstOffen() const override { return port_.IstOffen(); }
    SchreibErgebnis Schreiben(const QByteArray& daten) override
    {
        const SchreibErgebnis ergebnis = port_.Schreiben(daten);
        zeiten.insert(zeiten.end(), static_cast<std::size_t>(daten.size()), Uhr::now());
        return ergebnis;
    }
    QString PortName() const override { return port_.PortName(); }
    QString FehlerText() const override { return port_.FehlerText(); }

    Zeiten zeiten;

private:
    SerielleSchnittstelle& port_;
};

// On a busy machine a late wake-up of the far end would make the gap before a byte look
// longer and the one after it shorter than it was on the line; real-time scheduling,
// where allowed, keeps the timestamps close to the arrival.
void zeitkritisch()
{
    sched_param prioritaet{};
    prioritaet.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &prioritaet) != 0)
        std::fprintf(stderr, "far end runs without real-time priority; gaps may look shorter\n");
}

// Timestamps every byte that arrives at the far end until all are there.
Zeiten empfangen(PseudoTerminal& pty)
{
    zeitkritisch();
    Zeiten zeiten;
    const auto frist = Uhr::now() + 30s;
    while (zeiten.size() < kBytesAufDerLeitung && Uhr::now() < frist) {
        const QByteArray bytes = pty.lesen(20ms);
        zeiten.insert(zeiten.end(), static_cast<std::size_t>(bytes.size()), Uhr::now());
    }
    return zeiten;
}

double ms(Uhr::duration d)
{
    return duration<double, std::milli>(d).count();
}

struct Takt
{
    bool schnell;
    int gruppenPause;
    int bytePause;
};

struct Luecke
{
    double gemessen = 0;
    double gefordert = 0;
};

// The gap with the least margin over its requirement: before every count byte the group
// pause since the previous count byte, and at old firmware the byte pause before every
// payload byte.
Luecke knappsteLuecke(const Zeiten& zeiten, Uhr::time_point beginn, const Takt& takt)
{
    Luecke knappste;
    double kleinsterVorsprung = 1e9;
    for (std::size_t i = 0; i < zeiten.size(); ++i) {
        const bool zaehlbyte = i % 4 == 0;
        if (takt.schnell && !zaehlbyte)
            continue;
        const auto vorher = i == 0 ? beginn : zeiten[i - (takt.schnell ? 4 : 1)];
        const Luecke l{ms(zeiten[i] - vorher), double(zaehlbyte ? takt.gruppenPause : takt.bytePause)};
        if (l.gemessen - l.gefordert < kleinsterVorsprung) {
            kleinsterVorsprung = l.gemessen - l.gefordert;
            knappste = l;
        }
    }
    return knappste;
}

int messen(int firmware)
{
    PseudoTerminal pty;
    SerielleSchnittstelle port;
    ZeitnehmendeLeitung leitung(port);
    if (!pty.gueltig() || !leitung.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad())) {
        std::fprintf(stderr, "pty: %s\n", qPrintable(port.FehlerText()));
        return 1;
    }
    Uebertragung uebertragung(leitung, [firmware] { return firmware; });
    std::vector<std::uint8_t> daten(kAnzahl + 2);
    std::iota(daten.begin(), daten.end(), std::uint8_t{1});

    Zeiten angekommen;
    std::thread gegenstelle([&] { angekommen = empfangen(pty); });
    const auto beginn = Uhr::now();
    const Ablauf senden = uebertragung.BlockSenden(daten, kAnzahl);
    while (senden.Laeuft())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    gegenstelle.join();
    leitung.Schliessen();
    if (angekommen.size() != kBytesAufDerLeitung) {
        std::fprintf(stderr, "only %zu of %zu bytes arrived\n", angekommen.size(), kBytesAufDerLeitung);
        return 1;
    }

    const bool schnell = firmware >= FirmwareErweitert;
    const Takt takt{schnell, schnell ? Uebertragung::kGruppenPauseMs : Uebertragung::kGruppenPauseAltMs,
                    schnell ? 0 : Uebertragung::kBytePauseAltMs};
    const double soll = kGruppen * takt.gruppenPause + kGruppen * 3 * takt.bytePause;
    const double ist = ms(angekommen.back() - beginn);
    const Luecke fern = knappsteLuecke(angekommen, beginn, takt);
    const Luecke nah = knappsteLuecke(leitung.zeiten, beginn, takt);

    std::printf("firmware %d.%02d: %zu bytes on the line\n", firmware / 100, firmware % 100, angekommen.size());
    std::printf("  measured  %8.1f ms\n", ist);
    std::printf("  required  %8.1f ms\n", soll);
    std::printf("  ratio     %8.4f (target <= 1.03)\n", ist / soll);
    std::printf("  shortest gap at the far end %6.2f ms, required %6.2f ms\n", fern.gemessen, fern.gefordert);
    std::printf("  shortest gap when written   %6.2f ms, required %6.2f ms\n", nah.gemessen, nah.gefordert);
    return ist / soll <= 1.03 && nah.gemessen >= nah.gefordert ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int a = messen(200);
    const int b = messen(195);
    return std::max(a, b);
}
