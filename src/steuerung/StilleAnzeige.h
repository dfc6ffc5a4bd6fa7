#pragma once

#include "link/SequenzAnzeige.h"

// The display of a run without a window: nobody watches a status line or a progress bar.
// What went wrong is said by the end of the job, in the words of the message table.
class StilleAnzeige : public SequenzAnzeige
{
public:
    void StatusMeldung(int, int, const QString& = {}) override {}
    void SteuerelementeFreigeben(bool) override {}
    void FortschrittMaximumSetzen(int) override {}
    void FortschrittSetzen(int) override {}
};
