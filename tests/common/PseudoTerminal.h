#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// A pseudo-terminal in raw mode: the program under test opens the device path, the test
// plays the far end on the master side.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool gueltig() const { return master_ >= 0; }
    QString geraetePfad() const { return pfad_; }
    int master() const { return master_; }

    // Writes all bytes to the far end of the line.
    bool senden(const QByteArray& bytes);
    // Whatever has arrived from the program within the given time, without blocking longer.
    QByteArray lesen(std::chrono::milliseconds warten = std::chrono::milliseconds(0));

private:
    int master_ = -1;
    int slave_ = -1;
    QString pfad_;
};
