#pragma once

#include "steuerung/Aufruf.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <optional>

// Runs one command through the window of this user, when one runs: its name is on the
// session bus and it belongs to the same user. Nothing (no value) when there is none;
// then the command runs headless. passwort goes to einspielen only.
std::optional<int> UeberDBusAusfuehren(const Aufruf& aufruf, const QString& passwort);

// Whether the window (or the recorder) that would take einspielen guards the transfer with
// a password; nothing when none of them runs.
std::optional<bool> PasswortImFenster();

// The session bus is there (never launched for the asking): the one the environment names,
// or the user's at $XDG_RUNTIME_DIR/bus or /run/user/<uid>/bus, which then becomes the one
// the environment names.
bool SitzungsbusVorhanden();
// The bus names of this user's window and of the recorder, window first, that bus holds;
// with both, the window has the line.
QStringList EigeneDienste(QDBusConnection& bus);
