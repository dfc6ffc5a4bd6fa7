#pragma once

#include "AnrufprotokollLeser.h"

#include <QByteArrayView>

enum class Zeilenart {
    Satz,
    Rahmen,      // header, rule or empty line
    Beschaedigt,
};

// One line of the call log without its line end (a CR before it is taken off). For a
// record the fields are set in satz; its texts point into the line. This is the one place
// that says what a record line is and which line is damaged.
Zeilenart ProtokollzeileLesen(QByteArrayView zeile, Protokollsatz& satz);
