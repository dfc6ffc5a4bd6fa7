/*
 * Picks the writer in Ausgabe that fits the command line's format, so that a result looks the same
 * whichever way it was obtained.
 */
#include "Formate.h"

#include "steuerung/Ausgabe.h"

namespace Formate {

QByteArray Status(Aufruf::Format format, const AnlagenStatus& status)
{
    // There is no CSV form here or in Uebersicht: anything but JSON gives the table.
    return format == Aufruf::Format::Json ? Ausgabe::StatusJson(status) : Ausgabe::StatusTabelle(status);
}

QByteArray Uebersicht(Aufruf::Format format, const AnlagenUebersicht& uebersicht)
{
    return format == Aufruf::Format::Json ? Ausgabe::UebersichtJson(uebersicht) : Ausgabe::UebersichtTabelle(uebersicht);
}

QByteArray Gebuehren(Aufruf::Format format, const GebuehrenStand& stand)
{
    // Names each format and has no default, so a compiler can warn when a new one is added; the
    // table follows the switch.
    switch (format) {
    case Aufruf::Format::Json:
        return Ausgabe::GebuehrenJson(stand);
    case Aufruf::Format::Csv:
        return Ausgabe::GebuehrenCsv(stand);
    case Aufruf::Format::Tabelle:
        break;
    }
    return Ausgabe::GebuehrenTabelle(stand);
}

QByteArray Kurzwahlen(Aufruf::Format format, const QList<KurzwahlZeile>& zeilen)
{
    switch (format) {
    case Aufruf::Format::Json:
        return Ausgabe::KurzwahlenJson(zeilen);
    case Aufruf::Format::Csv:
        return Ausgabe::KurzwahlenCsv(zeilen);
    case Aufruf::Format::Tabelle:
        break;
    }
    return Ausgabe::KurzwahlenTabelle(zeilen);
}

} // namespace Formate
