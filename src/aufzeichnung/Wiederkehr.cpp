#include "Wiederkehr.h"

#include "Aufzeichnung.h"

#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"

#include <utility>

Wiederkehr::Wiederkehr(const Teile& teile, QObject* parent)
    : QObject(parent), aufzeichnung_(teile.aufzeichnung), fuehrung_(teile.fuehrung), oeffnen_(teile.oeffnen)
{
    takt_.setInterval(kAbstandMs);
    connect(&takt_, &QTimer::timeout, this, &Wiederkehr::Pruefen);
    takt_.start();
    // Only charges that came count: a port that opens to a silent device is no return.
    connect(&teile.lesen, &LeseSequenz::lesenAbgeschlossen, this, &Wiederkehr::Gelesen);
}

void Wiederkehr::Pruefen()
{
    // Switched off, the port is the user's business again ("Lesen" opens it), and a port
    // that went while the program ends stays closed.
    if (!aufzeichnung_.Aktiv() || fuehrung_.Endet()) {
        verloren_ = false;
        return;
    }
    const Leitung& leitung = fuehrung_.Anschluss();
    const bool weg = (!leitung.IstOffen() && !leitung.Verbindet()) || aufzeichnung_.GeraetWeg();
    if (!verloren_) {
        if (!weg)
            return;
        verloren_ = true;
        emit verloren();
    }
    // A job that runs or waits reaches the device, or fails, by itself.
    if (!fuehrung_.Frei())
        return;
    if (!leitung.IstOffen() && !leitung.Verbindet() && !oeffnen_())
        return;
    aufzeichnung_.GebuehrenLesen();
}

void Wiederkehr::Gelesen()
{
    if (std::exchange(verloren_, false))
        emit zurueck();
}
