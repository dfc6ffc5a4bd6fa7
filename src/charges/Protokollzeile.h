#pragma once

#include "AnrufprotokollLeser.h"
#include "Satzzeile.h"

#include <QByteArrayView>

enum class Zeilenart {
    Satz,
    Rahmen,      // header, rule or empty line
    Beschaedigt,
};

// The line of a complete record with its CR, which most lines of a log are.
inline constexpr qsizetype kSatzzeilenLaenge = Satzzeile::kBytes;

// One line of the call log without its line end (a CR before it is taken off). For a
// record the fields are set in satz; its texts point into the line.
Zeilenart ProtokollzeileLesen(QByteArrayView zeile, Protokollsatz& satz);
