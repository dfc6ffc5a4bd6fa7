/*
 * Builds the reading and configuring of a device around one line without a window, for tests that
 * supply the line and the configuration image. Lesen starts a full read and runs the event loop
 * until the end signal sets fertig or the time is up.
 */
#pragma once

#include "AnzeigeProtokoll.h"
#include "link/AntwortUeberwachung.h"
#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

struct KonfigurierVorgabenStill final : KonfigurierVorgaben
{
    // Answers inside the call itself, so configuring goes on without a password being asked for.
    void PasswortPruefen(Bescheid bescheid) override { bescheid(Freigabe::Weiter); }
    void ParameterUebernehmen() override {}
    bool EinheitenUebertragen() const override { return einheiten; }
    bool einheiten = false;
};

// The read and configure sequences on one line, wired as the window wires them.
struct StilleSequenzen
{
    StilleSequenzen(Leitung& leitung, KonfigurationsAbbild& abbild)
        : fuehrung(leitung), uebertragung(leitung, [&abbild] { return abbild.FirmwareNummer(); }),
          lesen(fuehrung, uebertragung, abbild, anzeige, antwort),
          konfigurieren(fuehrung, uebertragung, abbild, anzeige, vorgaben)
    {
        QObject::connect(&fuehrung, &Leitungsfuehrung::empfangen, &antwort, &AntwortUeberwachung::Abschalten);
        QObject::connect(&lesen, &LeseSequenz::lesenAbgeschlossen, [this] { fertig = true; });
    }

    // Reads the whole configuration; false when it has not arrived within the time.
    bool Lesen(int ms = 15000)
    {
        // Cleared before the request, or a second Lesen would return true on the strength of the
        // first.
        fertig = false;
        lesen.GrundkonfigurationAnfordern();
        const QDeadlineTimer frist(ms);
        while (!fertig && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return fertig;
    }

    // Members are built in this order, whatever the initialiser list says: lesen and konfigurieren
    // take references to those above them and so must stay below, which also destroys them first.
    Leitungsfuehrung fuehrung;
    Uebertragung uebertragung;
    AntwortUeberwachung antwort;
    AnzeigeProtokoll anzeige;
    KonfigurierVorgabenStill vorgaben;
    LeseSequenz lesen;
    KonfigurierSequenz konfigurieren;
    bool fertig = false;
};
