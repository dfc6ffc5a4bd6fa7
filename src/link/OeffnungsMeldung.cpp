/*
 * Chooses the number and the fill-in text of the status message for a port that failed to open or
 * was lost. Both functions read the device path again to name a network server by host and port,
 * and use the path as it stands when it is no valid address. They display nothing themselves.
 */
#include "OeffnungsMeldung.h"

#include "NetzAdresse.h"

#include "resources/Meldungen.h"

OeffnungsMeldung OeffnungsMeldungFuer(Leitung::Oeffnungsfehler fehler, const QString& anschluss,
                                      const QString& geraetePfad, qint64 sperrenderProzess)
{
    const std::optional<NetzAdresse> netz = NetzAdresseLesen(geraetePfad);
    const QString server = netz ? netz->Ziel() : geraetePfad;
    switch (fehler) {
    case Leitung::Oeffnungsfehler::AdresseUngueltig:
        return {MeldungNetzAdresseUngueltig, geraetePfad};
    case Leitung::Oeffnungsfehler::Abgewiesen:
        return {MeldungNetzAbgewiesen, server};
    case Leitung::Oeffnungsfehler::Zeitueberschreitung:
        return {MeldungNetzZeitueberschreitung, server};
    case Leitung::Oeffnungsfehler::NameUnbekannt:
        // Only the host is named, since the port plays no part in looking it up.
        return {MeldungNetzNameUnbekannt, netz ? netz->host : geraetePfad};
    case Leitung::Oeffnungsfehler::OptionAbgelehnt:
        return {MeldungNetzOptionAbgelehnt, server};
    case Leitung::Oeffnungsfehler::AushandlungFehlerhaft:
        return {MeldungNetzAushandlungFehlerhaft, server};
    case Leitung::Oeffnungsfehler::EinstellungAbgelehnt:
        return {MeldungNetzEinstellungAbgelehnt, server};
    case Leitung::Oeffnungsfehler::ServerBelegt:
        return {MeldungNetzBelegt, server};
    case Leitung::Oeffnungsfehler::ServerBeendet:
        return {MeldungNetzBeendet, server};
    case Leitung::Oeffnungsfehler::KeineBerechtigung:
        return {MeldungKeineBerechtigung, geraetePfad};
    case Leitung::Oeffnungsfehler::Belegt:
        // A process number of 0 means that the holder is not known. With 4711 and the port "COM1"
        // the text is "COM1 (Prozess 4711)".
        if (sperrenderProzess != 0)
            return {MeldungSchnittstelleBelegt, QStringLiteral("%1 (Prozess %2)").arg(anschluss).arg(sperrenderProzess)};
        return {MeldungSchnittstelleBelegt, anschluss};
    case Leitung::Oeffnungsfehler::Fehlt:
        // The port name alone does not say which device the settings file put behind it.
        return {MeldungSchnittstelleOeffnenFehler, QStringLiteral("%1 (%2)").arg(anschluss, geraetePfad)};
    // Causes without a message of their own, such as Anderer, get the general one.
    default:
        return {MeldungSchnittstelleOeffnenFehler, anschluss};
    }
}

OeffnungsMeldung VerlustMeldungFuer(const QString& geraetePfad)
{
    const std::optional<NetzAdresse> netz = NetzAdresseLesen(geraetePfad);
    return {MeldungNetzUnterbrochen, netz ? netz->Ziel() : geraetePfad};
}
