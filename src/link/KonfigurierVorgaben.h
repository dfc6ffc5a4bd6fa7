#pragma once

// What the configure sequence asks before it sends: the password, the pending edits and
// whether the charge units go along. The window answers from its pages.
class KonfigurierVorgaben
{
public:
    // Outcome of the password prompt that guards every transfer.
    enum class Freigabe { Weiter, Falsch, Abgebrochen };

    virtual ~KonfigurierVorgaben() = default;

    // Asks for the password when one is set; Weiter without asking when none is.
    virtual Freigabe PasswortPruefen() = 0;
    // Takes the pending edits of every parameter page into the image.
    virtual void ParameterUebernehmen() = 0;
    // "Einheiten übertragen" is checked.
    virtual bool EinheitenUebertragen() const = 0;
};
