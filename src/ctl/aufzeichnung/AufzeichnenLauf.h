#pragma once

#include "steuerung/Aufruf.h"

// winquarnctl aufzeichnen: records and charges every call until SIGTERM, SIGINT or
// SIGHUP, one line per event on standard output, and offers the telephone system on the
// session bus as the window does, when there is a bus. Tells systemd when the first read
// has completed.
int Aufzeichnen(const Aufruf& aufruf);
