// Times "Konfigurieren" of an 8-extension configuration with firmware 2.00 through the
// real serial port against quarn-sim in strict mode, and sets it against the pacing
// floor: the sum of every wait the device requires (40 ms before each group, 100 ms
// after the base block, each record and the end message, 250 ms at the end).

#include "SimProzess.h"
#include "StilleFenster.h"
#include "link/KonfigurierSequenz.h"
#include "link/LeseSequenz.h"
#include "link/SerielleSchnittstelle.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdio>

namespace {

// Rounds up, since a partly filled group still costs a full group pause: 107 bytes make 36 groups,
// 27 make 9 and a single byte makes 1.
int Gruppen(int bytes)
{
    return (bytes + 2) / 3;
}

double TaktBoden(int anschluesse)
{
    // The base block, one 27-byte record per extension and the one-byte end message are each
    // grouped on their own, so none shares a group with the next. Eight extensions give 36 + 8 * 9
    // + 1 = 109 groups.
    const int gruppen = Gruppen(107) + anschluesse * Gruppen(27) + Gruppen(1);
    const int pausen = (1 + anschluesse + 1) * KonfigurierSequenz::kPauseMs;
    // With 8 extensions and the waits named at the top: 109 * 40 + 10 * 100 + 250 = 5610 ms.
    return gruppen * Uebertragung::kGruppenPauseMs + pausen + KonfigurierSequenz::kNachlaufMs;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    SimProzess sim({QStringLiteral("--strict"), QStringLiteral("--firmware"), QStringLiteral("2.00"),
                    QStringLiteral("--ports"), QStringLiteral("8")});
    if (!sim.starten()) {
        std::fprintf(stderr, "quarn-sim did not start\n");
        return 1;
    }
    SerielleSchnittstelle leitung;
    if (!leitung.Oeffnen(QStringLiteral("COM1"), sim.ptyPfad())) {
        std::fprintf(stderr, "port: %s\n", qPrintable(leitung.FehlerText()));
        return 1;
    }
    KonfigurationsAbbild abbild;
    StilleSequenzen s(leitung, abbild);
    if (!s.Lesen() || abbild.AnzahlAnschluesse() != 8) {
        std::fprintf(stderr, "reading the configuration failed\n");
        return 1;
    }

    const double boden = TaktBoden(abbild.AnzahlAnschluesse());
    double schlechteste = 0;
    for (int lauf = 1; lauf <= laeufe; ++lauf) {
        const auto beginn = std::chrono::steady_clock::now();
        s.konfigurieren.OnSchreibenClick();
        // The transfer runs on the event loop, as in the program; it has ended when the line is free.
        while (!s.fuehrung.Frei())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
        schlechteste = std::max(schlechteste, ms);
        std::printf("run %d: Konfigurieren %.1f ms, pacing floor %.0f ms, ratio %.4f\n", lauf, ms, boden, ms / boden);
    }
    sim.warteAufMeldung(QStringLiteral("end of transfer"), 5000, laeufe);
    const auto verletzungen = sim.meldungen(QStringLiteral("pacing violation")).size()
                              + sim.meldungen(QStringLiteral("dropped")).size();
    std::printf("worst ratio %.4f (target <= 1.03); records written %lld, pacing violations %lld\n",
                schlechteste / boden, static_cast<long long>(sim.meldungen(QStringLiteral("write record")).size()),
                static_cast<long long>(verletzungen));
    for (const QString& v : sim.meldungen(QStringLiteral("pacing violation")))
        std::printf("  %s\n", qPrintable(v));
    return verletzungen == 0 ? 0 : 2;
}
