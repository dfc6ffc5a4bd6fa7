#include "Lesestart.h"

#include "Leitung.h"
#include "Leitungsfuehrung.h"
#include "LeseSequenz.h"

#include <utility>

Lesestart::Lesestart(Leitungsfuehrung& fuehrung, LeseSequenz& lesen, std::function<bool()> leitungPruefen,
                     QObject* parent)
    : QObject(parent), fuehrung_(fuehrung), lesen_(lesen), leitungPruefen_(std::move(leitungPruefen))
{
}

void Lesestart::Starten()
{
    if (!leitungPruefen_())
        return;
    LeseSequenz* lesen = &lesen_;
    // The charges of a call are no whole read: "Lesen" queues behind them.
    if ((fuehrung_.BelegtVon(lesen) && lesen->LiestAlles()) || fuehrung_.Wartet(lesen))
        return;
    fuehrung_.Einreihen({lesen, [lesen, &leitung = fuehrung_.Anschluss()] {
        // A port on the network may have failed to connect while the read waited: its
        // message stands, and the next read tries again.
        if (leitung.IstOffen())
            lesen->GrundkonfigurationAnfordern();
        return Ablauf();
    }});
}
