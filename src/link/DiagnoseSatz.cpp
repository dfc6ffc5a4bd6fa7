/*
 * Cuts a block into fixed 8-byte records and keeps those carrying the diagnostic marker.
 */
#include "DiagnoseSatz.h"

#include "Nachrichten.h"

std::vector<Diagnosesatz> DiagnosesaetzeLesen(QByteArrayView block)
{
    std::vector<Diagnosesatz> saetze;
    // 20 bytes give two records; bytes 16 to 19 are never read.
    const qsizetype anzahl = block.size() / kDiagnosesatzLaenge;
    for (qsizetype i = 0; i < anzahl; ++i) {
        const auto roh = [&](int pos) { return static_cast<std::uint8_t>(block[i * kDiagnosesatzLaenge + pos]); };
        if (roh(1) != Nachrichtentyp::Diagnose)
            continue;
        saetze.push_back({roh(2), roh(3), roh(5), roh(6)});
    }
    return saetze;
}
