#pragma once

#include <QString>

#include <functional>

// Where the user's session bus is, also for a program that cron starts: cron gives neither
// DBUS_SESSION_BUS_ADDRESS nor XDG_RUNTIME_DIR, while systemd keeps the bus of every logged-in
// user at $XDG_RUNTIME_DIR/bus, which is /run/user/<uid>/bus.
struct SitzungsbusUmgebung
{
    QString adresse;  // DBUS_SESSION_BUS_ADDRESS
    QString laufzeit; // XDG_RUNTIME_DIR
    unsigned uid = 0;
    // The path is a socket of this user (not one that another user could have put there).
    std::function<bool(const QString& pfad)> eigenerSocket;
};

// The address to connect to, in this order: DBUS_SESSION_BUS_ADDRESS, "$XDG_RUNTIME_DIR/bus",
// and "/run/user/<uid>/bus" only when XDG_RUNTIME_DIR is unset. Empty when there is none:
// asking Qt for the session bus then could launch one (X11 autolaunch), which a cron job
// must not do and which would hold no window anyway.
QString SitzungsbusAdresse(const SitzungsbusUmgebung& umgebung);

// The environment of this process, with a socket check by owner and type.
SitzungsbusUmgebung SitzungsbusUmgebungLesen();
