#pragma once

#include "steuerung/Aufruf.h"

// anrufe --folgen: prints the calls as the window or the recorder announces them on the
// session bus, one line each, until Ctrl-C; exit code 4 when neither runs, or when the last
// of them has gone.
int AnrufenFolgen(const Aufruf& aufruf);
