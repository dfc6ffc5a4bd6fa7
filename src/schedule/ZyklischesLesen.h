#pragma once

#include <QObject>

#include <functional>

class QCheckBox;
class QLabel;

// The cyclic re-read: a countdown that runs whether or not "ZyklischNeuLesen" is checked,
// and asks for a read each time it runs out while the box is checked and diagnostic mode
// is off.
class ZyklischesLesen : public QObject
{
    Q_OBJECT

public:
    // bereit: a read may be asked for (diagnostic mode is off).
    ZyklischesLesen(QCheckBox& zyklischNeuLesen, QLabel& beschriftung, std::function<bool()> bereit,
                    QObject* parent = nullptr);

    // Minutes between two reads; the running countdown finishes with its old value.
    void DauerSetzen(int minuten);
    // Restarts the countdown with the full duration.
    void Neustarten() { zaehler_ = dauer_; }
    // One tick of the one-second timer.
    void Sekunde();

    int ZyklusDauer() const { return dauer_; }
    int ZyklusZaehler() const { return zaehler_; }
    void ZyklusZaehlerSetzen(int sekunden) { zaehler_ = sekunden; }

signals:
    void lesen();

private:
    QCheckBox& box_;
    QLabel& beschriftung_;
    std::function<bool()> bereit_;
    int dauer_ = 60;
    int zaehler_ = 60;
};
