// The simulator's receiving side: the bytes the program writes to it, collected into
// messages by their count bytes at any pacing and answered from any memory image.

#include "Eingabe.h"
#include "Geraet.h"
#include "Gruppen.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::Eingabe eingabe(daten, groesse);
    Optionen optionen;
    optionen.fast = true;
    optionen.strict = eingabe.Bool();
    optionen.badCharge = eingabe.Bool();
    optionen.garbage = eingabe.Zahl(0, 3);
    for (auto& c : optionen.freischaltcode)
        c = eingabe.Byte();

    Geraetespeicher speicher;
    if (eingabe.Bool()) {
        // A memory taken from a configuration file of any content.
        std::array<std::uint8_t, Geraetespeicher::abbildGroesse> abbild{};
        const std::string bytes = eingabe.Bytes(abbild.size());
        std::copy(bytes.begin(), bytes.end(), abbild.begin());
        speicher.abbildUebernehmen(abbild);
    } else {
        static constexpr int firmware[][2] = {{1, 92}, {1, 94}, {1, 99}, {2, 0}};
        const auto& f = firmware[eingabe.Zahl(0, 3)];
        speicher = beispielAnlage(f[0], f[1], eingabe.Bool() ? 8 : 3);
    }
    const auto hardware = std::array{speicher.grund[2], speicher.grund[4], speicher.grund[5]};

    const Zeitpunkt start{};
    static SimLog log(start);
    static const bool offen = log.oeffnen("/dev/null");
    (void)offen;
    Sender sender(log, true);
    Geraet geraet(speicher, optionen, log, sender);
    GruppenLeser leser;

    Zeitpunkt jetzt = start;
    while (!eingabe.Leer()) {
        // Pauses from none to well over the pacing, and now and then a line closed.
        const int art = eingabe.Zahl(0, 63);
        if (art == 0) {
            leser.zuruecksetzen();
            geraet.leitungGeschlossen();
            continue;
        }
        jetzt += Mikros(art < 32 ? art : (art - 31) * 5000);
        const std::uint8_t b = eingabe.Byte();
        const auto ergebnis = leser.byteEmpfangen(b, jetzt);
        if (!ergebnis.nachricht)
            continue;
        const Nachricht& n = *ergebnis.nachricht;
        FUZZ_PRUEFEN(n.roh.size() % 4 == 0 && !n.roh.empty());
        FUZZ_PRUEFEN(n.nutzdaten.size() <= n.roh.size() / 4 * 3 && n.nutzdaten.size() + 3 > n.roh.size() / 4 * 3);
        geraet.nachrichtEmpfangen(n, jetzt);
        // Port count and firmware describe the hardware; no write changes them.
        Geraetespeicher& s = geraet.speicher();
        FUZZ_PRUEFEN(s.grund[2] == hardware[0] && s.grund[4] == hardware[1] && s.grund[5] == hardware[2]);
        FUZZ_PRUEFEN(s.anschluesse() >= 0 && s.anschluesse() <= 8);
        FUZZ_PRUEFEN(s.kurzwahlen[0] == Kurzwahl{});
        for (const Kurzwahl& k : s.kurzwahlen)
            FUZZ_PRUEFEN(k.ziffern.size() <= 20);
    }
    return 0;
}
