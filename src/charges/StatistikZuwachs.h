#pragma once

#include "Auswertung.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// Per extension 21..28 (index 0..7), the units its counter rose by in the statistics file
// on the days von..bis (an invalid date leaves its side open): from each whole row to the
// next, counted on the day of the later one. A counter below the one before wrapped or was
// reset, and rose by what a call over that change would be charged. A cut or damaged row
// is passed over, so that the rise across it is counted once. Empty when the file cannot
// be read.
std::optional<std::array<qint64, 8>> StatistikZuwachsLesen(const QString& pfad, QDate von, QDate bis);

// The statistics file that the program keeps beside the call log protokoll.
QString StatistikdateiZumProtokoll(const QString& protokoll);

// Fills in the report's units "nicht zugeordnet" from the statistics file's rises in its
// period: for the chosen extensions, or without a choice for every one that called or
// whose counter rose.
void NichtZugeordnetEintragen(Bericht& bericht, const std::array<qint64, 8>& zuwachs,
                              const std::vector<int>& gewaehlt);

// Both from the statistics file beside the log protokoll the report was read from; the
// report stays without them when that file cannot be read.
void NichtZugeordnetLesen(Bericht& bericht, const QString& protokoll, const Berichtsfilter& filter);
