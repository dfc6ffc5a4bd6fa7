#pragma once

#include <QString>

// What the read sequence needs of the main window. The sequence itself knows no widget,
// so that it can be driven by a test through the in-memory line.
class LeseFenster
{
public:
    virtual ~LeseFenster() = default;

    virtual void StatusMeldung(int nummer, int art, const QString& text = {}) = 0;
    virtual void SteuerelementeFreigeben(bool an) = 0;
    // The connected firmware is too old to be served: leave the user only the buttons
    // to read again, to get help and to quit.
    virtual void NurLesenHilfeBeendenFreigeben() = 0;
    virtual void FortschrittSetzen(int prozent) = 0;

    // Answer time-out: armed with the configured time limit, or switched off.
    virtual void AntwortZeitAufziehen() = 0;
    virtual void AntwortZeitAbschalten() = 0;
    // Once set, every received block is ignored.
    virtual bool WindowsBeendet() const = 0;
    // A finished call still waits for its charges (diagnostic mode); the charge block
    // then does not move the progress bar.
    virtual bool VerbindungOffen() const = 0;

    // The base block display also derives firmware number, port count and record length.
    virtual void GrundkonfigurationAnzeigen() = 0;
    virtual void EndgeraetekonfigurationAnzeigen() = 0;
    virtual void GebuehrenAuswerten() = 0;
    // The first complete read is done: the message watcher and what waits for it start.
    virtual void LesenAbgeschlossen() = 0;
};
