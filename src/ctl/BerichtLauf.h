#pragma once

#include "steuerung/Aufruf.h"

// anrufe and bericht: read from the call log alone, without a window and without the
// device. Returns the exit code; 1 when the log or the PDF cannot be read or written.
int AusDemProtokollAusfuehren(const Aufruf& aufruf);

// Whether the command line asks for the statement PDF, which needs QtGui's fonts and so a
// QGuiApplication; decided before any application object exists.
bool PdfGewuenscht(int argc, char* argv[]);
