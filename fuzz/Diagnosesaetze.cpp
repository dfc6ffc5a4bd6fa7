// Blocks received in diagnostic mode: the records read from them, and the line states,
// numbers and connection records they drive, with any extension settings and speed dials.

#include "FuzzUmgebung.h"

#include "link/DiagnoseSatz.h"
#include "link/DiagnoseZustand.h"
#include "link/Nachrichten.h"
#include "model/Anschlusswerte.h"

#include <variant>

namespace {

// Checks the reader against a plain second reading: the block is walked in steps of
// kDiagnosesatzLaenge, and each whole step whose byte at offset 1 is Nachrichtentyp::Diagnose must
// have given one record, in the same order.
void SaetzePruefen(const QByteArray& block)
{
    const std::vector<Diagnosesatz> saetze = DiagnosesaetzeLesen(block);
    std::size_t erwartet = 0;
    // A tail shorter than a full step is not visited, so it must give no record; an empty block
    // expects none.
    for (qsizetype i = 0; i + kDiagnosesatzLaenge <= block.size(); i += kDiagnosesatzLaenge) {
        if (std::uint8_t(block[i + 1]) != Nachrichtentyp::Diagnose)
            continue;
        // Checked before the index is used, as a missing record would otherwise mean reading past
        // the end of the vector.
        FUZZ_PRUEFEN(erwartet < saetze.size());
        // The bytes at offsets 0 and 4 take no part in the comparison.
        const Diagnosesatz soll{std::uint8_t(block[i + 2]), std::uint8_t(block[i + 3]), std::uint8_t(block[i + 5]),
                                std::uint8_t(block[i + 6])};
        FUZZ_PRUEFEN(saetze[erwartet] == soll);
        ++erwartet;
    }
    // The loop catches missing records, this line surplus ones.
    FUZZ_PRUEFEN(saetze.size() == erwartet);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    Anschlusswerte werte;
    // Bit k sets entry k: input bytes 05 00 give the word 5, so bits 0 and 2 are set and the
    // others clear.
    const auto spontan = eingabe.Wort();
    for (std::size_t k = 0; k < werte.SpontaneAmtsholung.size(); ++k)
        werte.SpontaneAmtsholung[k] = spontan >> k & 1;
    // A few stored speed dials, numbers of up to 20 digits as the settings hold them.
    Kurzwahlverzeichnis kurzwahlen;
    // Each entry takes an index, its digits and its name from the input, in that order. An index
    // drawn twice overwrites the earlier entry.
    for (int i = eingabe.Zahl(0, 3); i > 0; --i) {
        Kurzwahl& k = kurzwahlen[eingabe.Zahl(1, 60)];
        std::string ziffern = eingabe.Stueck(20);
        // The cast keeps the remainder from going negative where char is signed: byte 255 becomes
        // '5', while -1 % 10 would give '/'.
        for (char& c : ziffern)
            c = char('0' + std::uint8_t(c) % 10);
        k.rufnummer = QString::fromStdString(ziffern);
        k.bezeichnung = QString::fromLatin1(fuzz::Block(eingabe.Stueck(80)));
    }
    // The clock stands still, so the start time in an event can be compared exactly.
    const QDateTime zeit(QDate(2026, 12, 15), QTime(13, 30));
    DiagnoseZustand zustand(werte, kurzwahlen, [&] { return zeit; });

    // One state takes all the blocks, so later ones meet what earlier ones left behind. Each round
    // uses up at least part of a length word, even for an empty block, so the loop ends.
    while (!eingabe.Leer()) {
        const QByteArray block = fuzz::Block(eingabe.Stueck(400));
        SaetzePruefen(block);
        for (const DiagnoseEreignis& ereignis : zustand.BlockVerarbeiten(block)) {
            if (const auto* lampe = std::get_if<Diagnose::LampeGeaendert>(&ereignis)) {
                FUZZ_PRUEFEN(lampe->zeile >= 0 && lampe->zeile < DiagnoseZustand::kZeilen);
                FUZZ_PRUEFEN(lampe->spalte >= 0 && lampe->spalte < DiagnoseZustand::kSpalten);
            } else if (const auto* nummer = std::get_if<Diagnose::NummerGeaendert>(&ereignis)) {
                FUZZ_PRUEFEN(nummer->nebenstelle >= 0 && nummer->nebenstelle < DiagnoseZustand::kZeilen);
                FUZZ_PRUEFEN(nummer->text.size() <= DiagnoseZustand::kNummerHoechstlaenge);
            } else if (const auto* verbindung = std::get_if<Diagnose::VerbindungBegonnen>(&ereignis)) {
                FUZZ_PRUEFEN(verbindung->nebenstelle >= 0 && verbindung->nebenstelle < DiagnoseZustand::kZeilen);
                FUZZ_PRUEFEN(verbindung->name.size() <= DiagnoseZustand::kNameLaenge);
                FUZZ_PRUEFEN(verbindung->beginn == zeit);
                // kKeineAmtsleitung is allowed when a connection begins, but the end of a call
                // must name a real line.
                FUZZ_PRUEFEN(verbindung->amtsleitung >= DiagnoseZustand::kKeineAmtsleitung
                             && verbindung->amtsleitung < DiagnoseZustand::kAmtsleitungen);
            } else if (const auto* ende = std::get_if<Diagnose::GespraechBeendet>(&ereignis)) {
                FUZZ_PRUEFEN(ende->amtsleitung >= 0 && ende->amtsleitung < DiagnoseZustand::kAmtsleitungen);
            }
        }
        // The state the window paints from stays within the matrix, links and rows.
        for (int e = 0; e < DiagnoseZustand::kZeilen; ++e)
            FUZZ_PRUEFEN(zustand.Nummer(e).size() <= DiagnoseZustand::kNummerHoechstlaenge);
        // Here kZeilen itself is allowed, unlike in the row indexes above, which stay below it.
        for (int link = 0; link < 2; ++link)
            FUZZ_PRUEFEN(zustand.IntBelegung(link) >= 0 && zustand.IntBelegung(link) <= DiagnoseZustand::kZeilen);
        for (int amt = 0; amt < DiagnoseZustand::kAmtsleitungen; ++amt)
            FUZZ_PRUEFEN(zustand.OffeneVerbindung(amt) >= 0 && zustand.OffeneVerbindung(amt) <= DiagnoseZustand::kZeilen);
    }
    return 0;
}
