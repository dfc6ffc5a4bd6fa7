#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Guards a password against guessing: three wrong ones in a row lock it for a minute, in
// which not even the right one is taken. The state is plain values, so that a program that
// runs once per request can keep it between its runs.
class PasswortSperre
{
public:
    static constexpr int Versuche = 3;
    static constexpr qint64 DauerMs = 60 * 1000;

    struct Stand
    {
        int falsch = 0;
        qint64 gesperrtBisMs = 0; // ms since the epoch
    };

    PasswortSperre();
    // jetzt: ms since the epoch; the system clock unless a test sets its own.
    explicit PasswortSperre(Stand stand, std::function<qint64()> jetzt = {});

    bool Gesperrt() const { return jetzt_() < stand_.gesperrtBisMs; }
    // Seconds until the lock ends; 0 when there is none.
    int RestSekunden() const;
    // What the user is told while it is locked.
    QString Meldung() const;
    // Counts the outcome of a check made while not locked.
    void Ergebnis(bool richtig);
    const Stand& Zustand() const { return stand_; }

private:
    Stand stand_;
    std::function<qint64()> jetzt_;
};
