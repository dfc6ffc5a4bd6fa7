#pragma once

#include "link/KonfigurierSequenz.h"
#include "link/LeseFenster.h"

// Windows that show nothing, for driving the read and configure sequences without a
// main window; they only note what a test or benchmark asks about.
struct LeseFensterStill final : LeseFenster
{
    void StatusMeldung(int, int, const QString&) override {}
    void SteuerelementeFreigeben(bool) override {}
    void NurLesenHilfeBeendenFreigeben() override {}
    void FortschrittSetzen(int) override {}
    void AntwortZeitAufziehen() override {}
    void AntwortZeitAbschalten() override {}
    bool WindowsBeendet() const override { return false; }
    bool VerbindungOffen() const override { return false; }
    void GrundkonfigurationAnzeigen() override {}
    void EndgeraetekonfigurationAnzeigen() override {}
    void GebuehrenAuswerten() override {}
    void LesenAbgeschlossen() override { fertig = true; }
    bool fertig = false;
};

struct KonfigurierFensterStill final : KonfigurierFenster
{
    Freigabe PasswortPruefen() override { return Freigabe::Weiter; }
    void ParameterUebernehmen() override {}
    bool EinheitenUebertragen() const override { return einheiten; }
    void StatusMeldung(int, int, const QString&) override {}
    void SteuerelementeFreigeben(bool an) override { frei = an; }
    void FortschrittMaximumSetzen(int) override {}
    void FortschrittSetzen(int) override {}
    bool einheiten = false;
    bool frei = true;
};
