#pragma once

#include <QString>

#include <cstdint>

class KonfigurationsAbbild;

// How the editors turn their fields into image bytes; no widgets involved.

// What a forwarding commit does to the condition label of the page "Zuordnung".
struct KennungsAenderung
{
    // NichtGespeichert: an own extension without a condition; the image keeps the old
    // forwarding, so nothing may be shown as changed.
    enum Art { Unveraendert, Leeren, Setzen, NichtGespeichert };
    Art art = Unveraendert;
    QString text; // for Setzen: shown in red
};

// Writes the forwarding of extension 20 + k: no text removes it, "21".."2N" forwards
// to an own extension under the condition at list position `bedingung` (-1 for none
// selected, which writes nothing), anything else is an external number forwarded at once.
// Below firmware 2.00 an own extension is always forwarded at once.
KennungsAenderung UmleitungSchreiben(KonfigurationsAbbild& abbild, int k, const QString& ziel,
                                     int bedingung);

// The decimal number at the start of the text (leading spaces skipped), 0 when there is
// none, limited to what the 16-bit counter holds.
std::uint16_t EinheitenWert(const QString& text);

// A PIN padded on the left with "0" to four positions.
QString PINAuffuellen(const QString& pin);
