#pragma once

#include "link/SequenzAnzeige.h"

#include <QString>

// The display of a run without a window: nobody watches a progress bar, but the last
// error a sequence reported is what the user is told when the request fails.
class StilleAnzeige : public SequenzAnzeige
{
public:
    void StatusMeldung(int nummer, int art, const QString& text = {}) override;
    void SteuerelementeFreigeben(bool) override {}
    void FortschrittMaximumSetzen(int) override {}
    void FortschrittSetzen(int) override {}

    // The text of the last error since the last Vergessen; empty when there was none.
    QString LetzterFehler() const { return letzterFehler_; }
    int LetzteFehlernummer() const { return letzteNummer_; }
    void Vergessen();

private:
    QString letzterFehler_;
    int letzteNummer_ = 0;
};
