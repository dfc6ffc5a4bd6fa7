// Received blocks as the group unpacking takes them apart: any block copied into an area of
// any size, unpacked over any raw length, checked against a plain model of the groups.

#include "FuzzUmgebung.h"

#include "link/Gruppen.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::Eingabe eingabe(daten, groesse);
    const std::size_t flaeche = eingabe.Zahl(0, 1100);
    const int n = eingabe.Zahl(-8, 1200);
    const std::uint8_t vorher = eingabe.Byte();
    const QByteArray block = fuzz::Block(eingabe.Alles());

    std::vector<std::uint8_t> bereich(flaeche, vorher);
    const qsizetype kopiert = BlockKopieren(bereich, block);
    FUZZ_PRUEFEN(kopiert == std::min<qsizetype>(block.size(), qsizetype(flaeche)));
    for (std::size_t i = 0; i < flaeche; ++i)
        FUZZ_PRUEFEN(bereich[i] == (qsizetype(i) < kopiert ? std::uint8_t(block[qsizetype(i)]) : vorher));

    const std::vector<std::uint8_t> roh = bereich;
    GruppenEntpacken(bereich, n);
    const std::size_t grenze = std::min<std::size_t>(std::size_t(std::max(n, 0)), flaeche);
    std::vector<std::uint8_t> nutzdaten;
    for (std::size_t i = 0; i < grenze; ++i)
        if (i % kGruppenGroesse != 0)
            nutzdaten.push_back(roh[i]);
    for (std::size_t i = 0; i < flaeche; ++i) {
        if (i < nutzdaten.size())
            FUZZ_PRUEFEN(bereich[i] == nutzdaten[i]);
        else if (i < grenze)
            FUZZ_PRUEFEN(bereich[i] == 0);
        else
            FUZZ_PRUEFEN(bereich[i] == roh[i]);
    }

    // Groups packed with the count bytes the sender uses unpack to the same payload.
    const int anzahl = int(std::min<qsizetype>(block.size(), 600));
    std::vector<std::uint8_t> gepackt;
    for (int i = 0; i < anzahl; i += kNutzbytesProGruppe) {
        const std::uint8_t zaehl = Zaehlbyte(i, anzahl);
        FUZZ_PRUEFEN(zaehl == kZaehlbyteWeitere || (zaehl > kZaehlbyteLetzte && zaehl <= kZaehlbyteLetzte + 3));
        FUZZ_PRUEFEN((zaehl == kZaehlbyteWeitere) == (i + kNutzbytesProGruppe < anzahl));
        gepackt.push_back(zaehl);
        for (int k = 0; k < kNutzbytesProGruppe; ++k)
            gepackt.push_back(i + k < anzahl ? std::uint8_t(block[i + k]) : 0);
    }
    GruppenEntpacken(gepackt, int(gepackt.size()));
    for (int i = 0; i < anzahl; ++i)
        FUZZ_PRUEFEN(gepackt[std::size_t(i)] == std::uint8_t(block[i]));
    return 0;
}
