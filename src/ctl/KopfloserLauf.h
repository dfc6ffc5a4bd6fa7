#pragma once

#include "steuerung/Aufruf.h"

#include <QString>

// Runs one command on a port of its own, when no window of this user runs: opens the
// port of the settings file, does the job and returns the exit code. The password of
// "einspielen" has been checked already.
int KopflosAusfuehren(const Aufruf& aufruf);
