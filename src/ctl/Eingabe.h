#pragma once

#include <QString>

#include <optional>

// What winquarnctl asks of the person at the terminal, or of the script feeding it.
namespace Eingabe {

// Standard input is a terminal.
bool IstTerminal();
// The password: asked on the terminal without echo, or the first line of standard input
// when that is no terminal. Nothing when the input ended before a line.
std::optional<QString> Passwort();
// The question on standard error, the answer from the terminal; only "j" or "ja" agree.
bool Bestaetigt(const QString& frage);

} // namespace Eingabe
