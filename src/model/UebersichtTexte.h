#pragma once

#include <QString>

#include <cstdint>

class KonfigurationsAbbild;

// Texts of the overview pages, as read from the configuration image. Codes outside the
// device's tables show as their number, so that a damaged image never borrows the text
// of an unrelated message.

QString ProtokollText(std::uint8_t code);
QString AnschlussartText(std::uint8_t code);
QString BerechtigungsText(std::uint8_t code);
QString DienstText(std::uint8_t code);
QString JaNeinText(bool ja);

// "Nein" while music on hold is on (it takes precedence) or no extension plays the
// message, else "Anschluß 2n".
QString MessageOnHoldText(bool musicOnHold, std::uint8_t quelle);

// Cadence label of an MSN: empty for an MSN without number, "n.v." below firmware 2.00.
QString RhythmusText(const QString& nummer, int firmwareNummer, std::uint8_t code);
QString RhythmusName(std::uint8_t code);

// Call forwarding of extension 20 + k as the page "Zuordnung" shows it.
struct UmleitungsAnzeige
{
    QString Ziel;       // extension number or external number
    QString Kennung;    // "(sofort)", "(besetzt)", "(n Rufe)" or empty
    std::uint8_t Bedingung = 0; // condition index of the editor's list, 255 for none
};
UmleitungsAnzeige UmleitungLesen(const KonfigurationsAbbild& abbild, int k);

// A forwarding text names an own extension when it is exactly "21" .. "2N".
bool IstInternesZiel(const QString& text, int anzahlAnschluesse);
