#pragma once

#include "steuerung/Aufruf.h"

#include <QString>

#include <optional>

// Runs one command through the window of this user, when one runs: its name is on the
// session bus and it belongs to the same user. Nothing (no value) when there is none;
// then the command runs headless. passwort goes to einspielen only.
std::optional<int> UeberDBusAusfuehren(const Aufruf& aufruf, const QString& passwort);
