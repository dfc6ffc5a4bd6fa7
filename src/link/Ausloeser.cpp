#include "Ausloeser.h"

void Ausloeser::Ausloesen()
{
    if (ausgeloest_)
        return;
    ausgeloest_ = true;
    QMetaObject::invokeMethod(&kontext_, [this] {
        if (wartender_)
            wartender_.resume();
    }, Qt::QueuedConnection);
}

void Ausloeser::Zuruecksetzen()
{
    ausgeloest_ = false;
}
