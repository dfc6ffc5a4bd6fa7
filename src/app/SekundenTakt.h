#pragma once

#include <QObject>
#include <QTimer>

class THauptFenster;

// The window's one-second timer and what it does by itself each tick: the cyclic
// re-read, the watch on a missing answer and the clock.
class SekundenTakt : public QObject
{
    Q_OBJECT

public:
    explicit SekundenTakt(THauptFenster& fenster);

    // Runs from the window's creation until the program ends.
    void Starten();
    QTimer& SekundenTimer() { return timer_; }

    void OnSekunde();

private:
    void ZyklischLesen();
    void AntwortUeberwachen();

    THauptFenster& fenster_;
    QTimer timer_;
};
