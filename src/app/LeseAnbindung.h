#pragma once

#include "link/LeseFenster.h"

class THauptFenster;

// Connects the read sequence to the main window: status line, progress bar, busy state,
// answer time-out and the pages that show the blocks.
class LeseAnbindung final : public LeseFenster
{
public:
    explicit LeseAnbindung(THauptFenster& fenster) : fenster_(fenster) {}

    void StatusMeldung(int nummer, int art, const QString& text) override;
    void SteuerelementeFreigeben(bool an) override;
    void NurLesenHilfeBeendenFreigeben() override;
    void FortschrittSetzen(int prozent) override;
    void AntwortZeitAufziehen() override;
    void AntwortZeitAbschalten() override;
    bool WindowsBeendet() const override;
    bool VerbindungOffen() const override;
    void GrundkonfigurationAnzeigen() override;
    void EndgeraetekonfigurationAnzeigen() override;
    void GebuehrenAuswerten() override;
    void LesenAbgeschlossen() override;

private:
    THauptFenster& fenster_;
};
