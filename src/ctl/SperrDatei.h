#pragma once

#include "steuerung/PasswortSperre.h"

// The password lock of the runs without a window, kept between them in
// $XDG_STATE_HOME/winquarnctl.sperre, so that a loop of calls cannot guess faster than the
// window lets it.
namespace SperrDatei {

PasswortSperre::Stand Lesen();
void Schreiben(const PasswortSperre::Stand& stand);

} // namespace SperrDatei
