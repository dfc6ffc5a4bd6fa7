#pragma once

#include "SimProzess.h"

#include <QtGlobal>

// A whole read at 9600-baud pacing as quarn-sim saw it, beside the floor the line allows.

constexpr double BytesProSekunde = 960.0; // 9600 baud, 10 bits a byte
constexpr double RuhezeitMs = 100.0;      // the quiet time that ends a received block
constexpr int TurnaroundMs = 20;

struct Messung
{
    double lesenMs = 0;
    double untergrenzeMs = 0;
    double ersteAnfrageMs = 0;
};

// From the first request byte to the last byte of the charge block, and from startEchtzeit
// (ms since the epoch) to the first request byte; false when the line stayed silent.
inline bool LesenAuswerten(const SimProzess& sim, qint64 startEchtzeit, Messung& m)
{
    const auto empfangen = sim.empfangeneBytes();
    const auto gesendet = sim.gesendeteBytes();
    if (empfangen.isEmpty() || gesendet.isEmpty())
        return false;
    const double ersteAnfrage = empfangen.first().ms;
    m.lesenMs = gesendet.last().ms - ersteAnfrage;
    m.ersteAnfrageMs = double(sim.startEchtzeitMs() - startEchtzeit) + ersteAnfrage;
    // Three answers; the quiet gaps of the first two lie inside the measured span, the
    // third one and the pause after the charge block come after its last byte.
    const double bytes = double(empfangen.size() + gesendet.size());
    m.untergrenzeMs = bytes / BytesProSekunde * 1000.0 + 2 * RuhezeitMs + 3 * TurnaroundMs;
    return true;
}
