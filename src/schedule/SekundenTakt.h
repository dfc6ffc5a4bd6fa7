#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

// The window's one-second timer. Its owners register what they do each tick; the steps run
// in this fixed order whatever the order of registration.
enum class Taktschritt { ZyklischLesen, Schliessen, Antwort, Uhr, Zeitsteuerung, Wecker, Anzahl };

class SekundenTakt : public QObject
{
    Q_OBJECT

public:
    explicit SekundenTakt(QObject* parent = nullptr);

    void Anmelden(Taktschritt schritt, std::function<void()> aktion);
    // Runs from the window's creation until the program ends.
    void Starten() { timer_.start(); }
    QTimer& SekundenTimer() { return timer_; }

    void OnSekunde();

private:
    QTimer timer_;
    std::array<std::function<void()>, std::size_t(Taktschritt::Anzahl)> schritte_;
};
