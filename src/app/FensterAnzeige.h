#pragma once

#include "SteuerelementeFreigeben.h"

#include "link/SequenzAnzeige.h"

class KonfigurationsAbbild;
class QWidget;
class StatusZeile;

// The window side of every sequence: status line, progress bar and the busy switch over the
// window's operating controls, gated by what the image says of the connected system.
class FensterAnzeige final : public SequenzAnzeige
{
public:
    FensterAnzeige(QWidget& fenster, const FreigabeFormulare& formulare, StatusZeile& statusZeile,
                   const KonfigurationsAbbild& abbild)
        : fenster_(fenster), formulare_(formulare), statusZeile_(statusZeile), abbild_(abbild)
    {
    }

    void StatusMeldung(int nummer, int art, const QString& text = {}) override;
    void SteuerelementeFreigeben(bool an) override;
    void FortschrittMaximumSetzen(int maximum) override;
    void FortschrittSetzen(int wert) override;

private:
    QWidget& fenster_;
    FreigabeFormulare formulare_;
    StatusZeile& statusZeile_;
    const KonfigurationsAbbild& abbild_;
};
