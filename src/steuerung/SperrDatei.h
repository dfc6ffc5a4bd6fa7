#pragma once

#include "Ausgang.h"
#include "PasswortSperre.h"

#include <QString>

#include <functional>
#include <optional>

// The password lock of this user, one for the window and every run without it, kept in
// $XDG_STATE_HOME/winquarnctl.sperre. Each check reads, counts and writes the state under an
// exclusive lock of that file, so that tries made at the same time are counted one by one
// and a loop of parallel runs cannot guess faster than one after the other.
class SperrDatei
{
public:
    // The file; tests name their own.
    explicit SperrDatei(QString datei = StandardDatei(), std::function<qint64()> jetzt = {});

    // Nothing when the password passes. While the lock is on, passt is not even asked and
    // everyone hears the same: PasswortAbgelehnt and the time left. A wrong password gives
    // PasswortAbgelehnt and "Falsches Paßwort".
    std::optional<Auftragsende> Pruefen(const std::function<bool()>& passt) const;

    static QString StandardDatei();

private:
    QString datei_;
    std::function<qint64()> jetzt_;
};
