#pragma once

#include "steuerung/Anlagendaten.h"
#include "steuerung/Aufruf.h"

#include <QByteArray>

// The results in the format the command line asked for.
namespace Formate {

QByteArray Status(Aufruf::Format format, const AnlagenStatus& status);
QByteArray Uebersicht(Aufruf::Format format, const AnlagenUebersicht& uebersicht);
QByteArray Gebuehren(Aufruf::Format format, const GebuehrenStand& stand);
QByteArray Kurzwahlen(Aufruf::Format format, const QList<KurzwahlZeile>& zeilen);

} // namespace Formate
