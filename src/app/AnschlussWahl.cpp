/*
 * Looks up the device for a port name in the settings file, opens the line on it and turns
 * failures into error messages on the status display. Failures known at once are reported by
 * Oeffnen, later ones by two signal handlers. The path is looked up anew for each attempt and each
 * message.
 */
#include "AnschlussWahl.h"

#include "settings/Einstellungen.h"
#include "link/OeffnungsMeldung.h"

#include "link/Leitung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"

AnschlussWahl::AnschlussWahl(Leitung& leitung, SequenzAnzeige& anzeige, QString iniDateiname)
    : leitung_(leitung), anzeige_(anzeige), iniDateiname_(std::move(iniDateiname))
{
    // Uses the line's port name at the time of the message, not the one at construction.
    const auto pfad = [this] { return Einstellungen(iniDateiname_).Geraetepfad(leitung_.PortName()); };
    geoeffnet_ = QObject::connect(&leitung_, &Leitung::oeffnungBeendet, [this, pfad](bool offen) {
        if (offen)
            return;
        const OeffnungsMeldung m = OeffnungsMeldungFuer(leitung_.OeffnenFehler(), leitung_.PortName(), pfad(),
                                                          leitung_.SperrenderProzess());
        Melden(m.nummer, m.text);
    });
    verloren_ = QObject::connect(&leitung_, &Leitung::verloren, [this, pfad] {
        const OeffnungsMeldung m = VerlustMeldungFuer(pfad());
        Melden(m.nummer, m.text);
    });
}

AnschlussWahl::~AnschlussWahl()
{
    // The handlers capture this and were connected without a context object, so Qt would not drop
    // them when this object goes.
    QObject::disconnect(geoeffnet_);
    QObject::disconnect(verloren_);
}

bool AnschlussWahl::Sicherstellen()
{
    // Opening comes last, so a connection still being made is not started over.
    return leitung_.IstOffen() || leitung_.Verbindet() || Oeffnen(leitung_.PortName());
}

bool AnschlussWahl::Versuchen()
{
    return leitung_.IstOffen() || leitung_.Verbindet()
           || leitung_.Oeffnen(leitung_.PortName(), Einstellungen(iniDateiname_).Geraetepfad(leitung_.PortName()));
}

bool AnschlussWahl::Wechseln(const QString& anschluss)
{
    // The old port stays closed even if the new one fails.
    leitung_.Schliessen();
    return Oeffnen(anschluss);
}

bool AnschlussWahl::Oeffnen(const QString& anschluss)
{
    const QString pfad = Einstellungen(iniDateiname_).Geraetepfad(anschluss);
    if (leitung_.Oeffnen(anschluss, pfad))
        return true;
    const OeffnungsMeldung meldung = OeffnungsMeldungFuer(leitung_.OeffnenFehler(), anschluss, pfad, leitung_.SperrenderProzess());
    Melden(meldung.nummer, meldung.text);
    return false;
}

void AnschlussWahl::Melden(int nummer, const QString& text)
{
    anzeige_.StatusMeldung(nummer, ArtFehler, text);
}
