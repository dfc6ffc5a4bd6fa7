#pragma once

#include "link/KonfigurierVorgaben.h"

#include <QString>

#include <optional>

class PasswortSpeicher;

// Asks the user for the password; nothing when the prompt was closed without "Ok".
class PasswortAbfrage
{
public:
    virtual ~PasswortAbfrage() = default;
    virtual std::optional<QString> Abfragen() = 0;
};

// The gate before every transfer: with no password stored it lets the transfer go on
// without asking.
KonfigurierVorgaben::Freigabe PasswortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage);
