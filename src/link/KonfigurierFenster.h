#pragma once

#include <QString>

// What the configure sequence needs of the main window. The sequence itself knows no
// widget, so that a test can drive it through the in-memory line.
class KonfigurierFenster
{
public:
    // Outcome of the password prompt that guards every transfer.
    enum class Freigabe { Weiter, Falsch, Abgebrochen };

    virtual ~KonfigurierFenster() = default;

    // Asks for the password when one is set; Weiter without asking when none is.
    virtual Freigabe PasswortPruefen() = 0;
    // Takes the pending edits of the parameter pages into the image.
    virtual void ParameterUebernehmen() = 0;
    // "Einheiten übertragen" is checked.
    virtual bool EinheitenUebertragen() const = 0;

    virtual void StatusMeldung(int nummer, int art, const QString& text = {}) = 0;
    virtual void SteuerelementeFreigeben(bool an) = 0;
    virtual void FortschrittMaximumSetzen(int maximum) = 0;
    virtual void FortschrittSetzen(int wert) = 0;
};
