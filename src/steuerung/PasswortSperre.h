#pragma once

#include <QDeadlineTimer>

#include <chrono>

// Guards a password against guessing: three wrong ones in a row lock it for a minute, in
// which not even the right one is taken.
class PasswortSperre
{
public:
    static constexpr int Versuche = 3;
    static constexpr std::chrono::seconds Dauer{60};

    bool Gesperrt() const { return gesperrt_.isForever() ? false : !gesperrt_.hasExpired(); }
    // Seconds until the lock ends; 0 when there is none.
    int RestSekunden() const;
    // Counts the outcome of a check made while not locked.
    void Ergebnis(bool richtig);

private:
    int falsch_ = 0;
    QDeadlineTimer gesperrt_{QDeadlineTimer::Forever};
};
