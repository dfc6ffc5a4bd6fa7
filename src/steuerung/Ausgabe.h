#pragma once

#include "Anlagendaten.h"

#include <QByteArray>
#include <QList>

// The results as the command line prints them: JSON for scripts (fixed keys, ISO dates,
// numbers with a dot), CSV for spreadsheets (semicolons, decimal comma, UTF-8 with BOM,
// CRLF) and a short German table for people.
namespace Ausgabe {

QByteArray StatusJson(const AnlagenStatus& status);
QByteArray StatusTabelle(const AnlagenStatus& status);

QByteArray UebersichtJson(const AnlagenUebersicht& uebersicht);
QByteArray UebersichtTabelle(const AnlagenUebersicht& uebersicht);

QByteArray GebuehrenJson(const GebuehrenStand& stand);
QByteArray GebuehrenCsv(const GebuehrenStand& stand);
QByteArray GebuehrenTabelle(const GebuehrenStand& stand);

QByteArray KurzwahlenJson(const QList<KurzwahlZeile>& zeilen);
QByteArray KurzwahlenCsv(const QList<KurzwahlZeile>& zeilen);
QByteArray KurzwahlenTabelle(const QList<KurzwahlZeile>& zeilen);

} // namespace Ausgabe
