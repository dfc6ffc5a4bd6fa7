#pragma once

#include "link/Ablauf.h"

#include <QCoreApplication>
#include <QEventLoop>

// Lets the event loop run until the conversation has ended, as the program's own loop
// would; only tests wait like this.
inline void Abwarten(const Ablauf& ablauf)
{
    while (ablauf.Laeuft())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
