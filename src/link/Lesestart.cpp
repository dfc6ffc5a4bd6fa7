#include "Lesestart.h"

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
    fuehrung_.Einreihen({lesen, [lesen] {
        lesen->GrundkonfigurationAnfordern();
        return Ablauf();
    }});
}
