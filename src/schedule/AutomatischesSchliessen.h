#pragma once

#include <QObject>

// The close countdown of an unattended charge reading (start option "AUTOENDE"): started
// after each charge pass, it asks for the window to close once its seconds have run out.
// A new start replaces a running countdown.
class AutomatischesSchliessen : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void Starten(int ticks) { schliessZaehler_ = ticks; }
    // One tick of the one-second timer.
    void Sekunde();

signals:
    void schliessen();

private:
    int schliessZaehler_ = 0;
};
