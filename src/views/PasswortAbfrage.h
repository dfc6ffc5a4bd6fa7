#pragma once

#include "link/KonfigurierVorgaben.h"

#include <QString>

#include <functional>
#include <optional>

class PasswortSpeicher;

// Asks the user for the password; nothing when the prompt was closed without "Ok".
class PasswortAbfrage
{
public:
    using Antwort = std::function<void(std::optional<QString> eingabe)>;

    virtual ~PasswortAbfrage() = default;
    // Opens the prompt and returns at once; the answer follows when it is closed.
    virtual void Abfragen(Antwort antwort) = 0;
};

// The gate before every transfer: with no password stored it lets the transfer go on at
// once, without asking. speicher must outlive the prompt.
void PasswortPruefen(const PasswortSpeicher& speicher, PasswortAbfrage& abfrage,
                     KonfigurierVorgaben::Bescheid bescheid);
