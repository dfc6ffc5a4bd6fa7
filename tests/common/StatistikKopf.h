#pragma once

#include <QByteArray>

// The three header lines of the statistics file, written out as the file format fixes them,
// so that the tests hold the program's header against the format and not against itself.
inline const QByteArray kStatistikKopf =
    QByteArray(92, '=') + "\r\n"
    + "|       Datum      |   21  |   22  |   23  |   24  |   25  |   26  |   27  |   28  | Summe |\r\n"
    + QByteArray(92, '=') + "\r\n";
