#pragma once

#include "printing/Gebuehrenbericht.h"

class QPrinter;

// The statement on a printer: a printer that is not ready prints nothing, the job carries
// its name in the queue and is dropped when a page fails.
bool GebuehrenberichtDrucken(QPrinter& drucker, const Bericht& bericht, GebuehrenberichtAuftrag auftrag);
