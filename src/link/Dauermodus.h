#pragma once

#include "Ablauf.h"

// A mode the device stays in between conversations (diagnostic mode). The line owner
// leaves it before a job that needs the line for itself and enters it again once the
// queue has run empty.
class Dauermodus
{
public:
    virtual ~Dauermodus() = default;

    // The user wants the device in the mode.
    virtual bool Gewuenscht() const = 0;
    // The last frames sent switched the device into the mode.
    virtual bool Ein() const = 0;
    // Switch in or out, holding the line for the frames and their pauses.
    virtual Ablauf Betreten() = 0;
    virtual Ablauf Verlassen() = 0;
    // Leaves it for good as the program ends, without the pause a next job would need.
    virtual Ablauf Abschied() = 0;
};
