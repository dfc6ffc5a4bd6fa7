#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class Aufzeichnung;
class Leitungsfuehrung;
class LeseSequenz;

// Diagnostic mode on a port that has gone (a USB adapter pulled and plugged in again, the
// device switched off and on): while the recording is switched on, the port is tried
// again every 10 s, and once it is open the charges are read, after which the recording
// enters diagnostic mode again and records the next call. The loss and the return are
// each said once.
class Wiederkehr : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAbstandMs = 10000;

    struct Teile
    {
        Aufzeichnung& aufzeichnung;
        Leitungsfuehrung& fuehrung;
        LeseSequenz& lesen;
        // Opens the port of the settings file without a message: every try would say
        // the same again. True when it is open or connecting.
        std::function<bool()> oeffnen;
    };

    explicit Wiederkehr(const Teile& teile, QObject* parent = nullptr);

    bool Verloren() const { return verloren_; }
    // One look, as the timer takes every 10 s.
    void Pruefen();

signals:
    void verloren();
    void zurueck();

private:
    void Gelesen();

    Aufzeichnung& aufzeichnung_;
    Leitungsfuehrung& fuehrung_;
    std::function<bool()> oeffnen_;
    QTimer takt_;
    bool verloren_ = false;
};
