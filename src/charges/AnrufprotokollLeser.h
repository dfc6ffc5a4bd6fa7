#pragma once

#include "Anrufsatz.h"

#include <QIODevice>

#include <functional>

struct ProtokollLesung
{
    bool bisZumEnde = true;  // false when reading failed before the end
    qint64 uebersprungen = 0; // damaged lines; header, rule and empty lines are not counted
};

// Reads the call log record by record, in pieces of a fixed size, so that a log of any
// length takes the same memory. It takes what Anrufprotokoll writes: completed records
// and record starts that never got their charges, Windows-1252 text, CRLF or LF, the
// user's decimal sign ("," or "."). A line that is not such a record is skipped and
// counted.
//
// The record handed to empfaenger is reused for the next line: copy what is to be kept.
ProtokollLesung AnrufprotokollLesen(QIODevice& quelle, const std::function<void(const Anrufsatz&)>& empfaenger);
