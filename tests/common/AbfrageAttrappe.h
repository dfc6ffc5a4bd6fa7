#pragma once

#include "views/PasswortAbfrage.h"

#include <optional>

// Answers the password prompt without a modal window and counts how often it was asked.
struct AbfrageAttrappe final : PasswortAbfrage
{
    std::optional<QString> Abfragen() override
    {
        ++gefragt;
        return antwort;
    }
    std::optional<QString> antwort;
    int gefragt = 0;
};
