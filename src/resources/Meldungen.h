#pragma once

#include <QString>

// The program's numbered message table. Several places compute numbers from device
// codes (protocol = 7 + code, line type = 9 + code, cadence = 41 + code), so the
// numbers are fixed.

inline constexpr int MeldungKeine = 0;
inline constexpr int MeldungGebuehrenLesen = 1;
inline constexpr int MeldungGrundkonfigurationLesen = 2;
inline constexpr int MeldungEndgeraetekonfigurationLesen = 3;
inline constexpr int MeldungKommunikationsfehler = 4;
inline constexpr int MeldungSchnittstelleOeffnenFehler = 5;
inline constexpr int MeldungProtokoll1TR6 = 7;            // + protocol code
inline constexpr int MeldungProtokollDSS1 = 8;
inline constexpr int MeldungMehrgeraeteanschluss = 9;     // + line type code
inline constexpr int MeldungAnlagenanschluss = 10;
inline constexpr int MeldungBerechtigungVollamt = 11;     // + permission code
inline constexpr int MeldungBerechtigungKeine = 15;
inline constexpr int MeldungDienstTelefon = 16;           // + service code
inline constexpr int MeldungDienstKombidienst = 21;
inline constexpr int MeldungPortadresseUngueltig = 22;
inline constexpr int MeldungSchnittstelleOeffnen = 24;
inline constexpr int MeldungGrundkonfigurationUebertragen = 26;
inline constexpr int MeldungAnschlussKonfigurieren = 27;
inline constexpr int MeldungNein = 28;                    // + flag: 28 "Nein", 29 "Ja"
inline constexpr int MeldungJa = 29;
inline constexpr int MeldungFirmwareZuAlt = 31;
inline constexpr int MeldungDateiOeffnenFehler = 32;
inline constexpr int MeldungMessageOnHoldNein = 33;
inline constexpr int MeldungAnschlussNummer = 34;         // "Anschluß %d"
inline constexpr int MeldungEinheitenUebertragen = 35;
inline constexpr int MeldungSchnittstelleSchreibenFehler = 36;
inline constexpr int MeldungJedeMinute = 37;
inline constexpr int MeldungAlleNMinuten = 38;            // "%d"
inline constexpr int MeldungFalschesPasswort = 39;
inline constexpr int MeldungPasswortWiederholung = 40;
inline constexpr int MeldungRhythmusStandard = 41;        // + cadence code
inline constexpr int MeldungRhythmus3 = 45;
inline constexpr int MeldungNichtVerfuegbar = 46;         // "n.v."
inline constexpr int MeldungBesetzt = 47;
inline constexpr int MeldungSofort = 48;
inline constexpr int MeldungRufe = 49;                    // "(%d Rufe)"
inline constexpr int MeldungKurzwahlLesen = 50;
inline constexpr int MeldungKurzwahlNichtVerfuegbar = 51;
inline constexpr int MeldungWahlsperre = 52;
inline constexpr int MeldungKurzwahl = 53;
inline constexpr int MeldungBabyruf = 54;
inline constexpr int MeldungAnklopfenNichtVerfuegbar = 55;
inline constexpr int MeldungUngueltigeWartezeit = 56;
inline constexpr int MeldungDruckenFehler = 57;       // "%s": why
inline constexpr int MeldungEinstellungenSchreibenFehler = 58; // "%s": the settings file
inline constexpr int MeldungGebuehrenNichtVeroeffentlicht = 59; // "%s": why
inline constexpr int MeldungKeineBerechtigung = 60;   // "%s": the device path
inline constexpr int MeldungSchnittstelleBelegt = 61; // "%s": the port name
inline constexpr int MeldungPortZuordnen = 62;        // message 22 with the way out; "%s": the port name
inline constexpr int MeldungZeitsteuerungVerfallen = 63; // "%s": the file
inline constexpr int MeldungProgrammEndet = 64;
inline constexpr int MeldungAuffaelligerAnruf = 65; // "%s": who dials what, and why (no notification service)
inline constexpr int MeldungDatentraegerVoll = 66;  // "%s": the file
inline constexpr int MeldungKonfigurationAbgelehnt = 67; // "%s": why the configuration does not go to the device
inline constexpr int MeldungZeitsteuerungOhnePasswort = 68; // "%s": the file
inline constexpr int MeldungHilfeOhneBrowser = 70;  // "%s": the help page's path
inline constexpr int MeldungAnlageVerloren = 71;    // "%s": the port name
inline constexpr int MeldungAnlageZurueck = 72;     // "%s": the port name
// A port on the network; "%s": the server as host:port, or the host name alone.
inline constexpr int MeldungNetzAdresseUngueltig = 80; // "%s": the value of the settings file
inline constexpr int MeldungNetzAbgewiesen = 81;
inline constexpr int MeldungNetzZeitueberschreitung = 82;
inline constexpr int MeldungNetzNameUnbekannt = 83;    // "%s": the host name
inline constexpr int MeldungNetzOptionAbgelehnt = 84;
inline constexpr int MeldungNetzAushandlungFehlerhaft = 85;
inline constexpr int MeldungNetzEinstellungAbgelehnt = 86;
inline constexpr int MeldungNetzBelegt = 87;
inline constexpr int MeldungNetzBeendet = 88;
inline constexpr int MeldungNetzUnterbrochen = 89;

// Text of the message; empty for 0 and for numbers not in the table.
QString Meldung(int nummer);
// The message with its "%s" replaced by text.
QString Meldung(int nummer, const QString& text);
// The message with its "%d" replaced by zahl.
QString Meldung(int nummer, int zahl);

// Kinds of a status message: how its text is coloured.
inline constexpr int ArtNormal = 0;    // black, used to clear
inline constexpr int ArtFortschritt = 1; // blue
inline constexpr int ArtFehler = 2;    // red

// Text of the status panel: the kind digit, a colon, then the message with "%s"
// replaced by text.
QString StatusText(int nummer, int art, const QString& text = {});

struct StatusAnzeige
{
    int art = -1;  // -1 when the panel text does not start with a known kind digit
    QString text;  // what the panel shows: everything after the kind digit and colon
};

StatusAnzeige StatusTextZerlegen(const QString& panelText);
