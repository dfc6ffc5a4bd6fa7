#pragma once

#include <functional>

// What the configure sequence asks before it sends: the password, the pending edits and
// whether the charge units go along. The window answers from its pages.
class KonfigurierVorgaben
{
public:
    // Outcome of the password prompt that guards every transfer.
    enum class Freigabe { Weiter, Falsch, Abgebrochen };

    using Bescheid = std::function<void(Freigabe)>;

    virtual ~KonfigurierVorgaben() = default;

    // Asks for the password when one is set, and says how it ended when the prompt has
    // closed; Weiter at once, without asking, when none is set. One prompt is open at a
    // time: a second request waits for the first.
    virtual void PasswortPruefen(Bescheid bescheid) = 0;
    // Takes the pending edits of every parameter page into the image.
    virtual void ParameterUebernehmen() = 0;
    // "Einheiten übertragen" is checked.
    virtual bool EinheitenUebertragen() const = 0;
};
