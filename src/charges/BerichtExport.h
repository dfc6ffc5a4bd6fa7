#pragma once

#include "Auswertung.h"

#include <QByteArray>
#include <QJsonObject>

// The calls and the report for spreadsheets and scripts. CSV as German spreadsheets read
// it: UTF-8 with a byte order mark, ";" between fields, decimal comma, CRLF. JSON with
// fixed keys, dates as "2026-11-03", costs as numbers; a call without charges has null
// units, costs and duration.

// The byte order mark and the header line of the call list; the rows follow one by one.
QByteArray AnrufCsvKopf();
QByteArray AnrufCsvZeile(const Anruf& anruf);

// {"datum", "zeit", "nebenstelle", "rufnummer", "name", "einheiten", "kosten", "dauer_s",
//  "zielart", "warnung"}
QJsonObject AnrufJson(const Anruf& anruf);

// The period and the skipped lines, the totals by extension, by kind and of the most
// expensive numbers, then the marked calls.
QByteArray BerichtCsv(const Bericht& bericht);

// {"von", "bis", "nebenstellen", "zielarten", "teuerste", "warnungen", "uebersprungen"}
QJsonObject BerichtJson(const Bericht& bericht);
