#pragma once

#include <QString>

// What a sequence with the telephone system asks of the window: the status line, the busy
// switch and the progress bar. Sequences know no widget, so tests drive them without one.
class SequenzAnzeige
{
public:
    virtual ~SequenzAnzeige() = default;

    // Message nummer of kind art (0 black, 1 blue, 2 red), "%s" replaced by text.
    virtual void StatusMeldung(int nummer, int art, const QString& text = {}) = 0;
    // Enables or disables all operating controls together; enabling respects the gates of
    // the connected system (firmware, a complete configuration).
    virtual void SteuerelementeFreigeben(bool an) = 0;
    virtual void FortschrittMaximumSetzen(int maximum) = 0;
    virtual void FortschrittSetzen(int wert) = 0;
};
