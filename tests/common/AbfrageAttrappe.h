#pragma once

#include "views/PasswortAbfrage.h"

#include <optional>

// Answers the password prompt without a window and counts how often it was asked. With
// offenLassen the prompt stays open until the test answers it with Schliessen.
struct AbfrageAttrappe final : PasswortAbfrage
{
    void Abfragen(Antwort a) override
    {
        ++gefragt;
        if (offenLassen)
            offen = std::move(a);
        else
            a(antwort);
    }
    void Schliessen(std::optional<QString> eingabe)
    {
        if (const Antwort a = std::exchange(offen, {}))
            a(std::move(eingabe));
    }
    bool Offen() const { return static_cast<bool>(offen); }

    std::optional<QString> antwort;
    bool offenLassen = false;
    Antwort offen;
    int gefragt = 0;
};

// The outcome of a check whose prompt answers at once.
inline KonfigurierVorgaben::Freigabe SofortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage)
{
    std::optional<KonfigurierVorgaben::Freigabe> ergebnis;
    PasswortPruefen(speicher, abfrage, [&ergebnis](KonfigurierVorgaben::Freigabe f) { ergebnis = f; });
    return ergebnis.value_or(KonfigurierVorgaben::Freigabe::Abgebrochen);
}
