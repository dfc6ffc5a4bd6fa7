#pragma once

#include <QObject>
#include <QTimer>

// The watch on a missing answer. Every request arms it, every received block stops it. When
// an answer stays out, the very first miss of the run is retried once after the start pause;
// every later one is reported.
class AntwortUeberwachung : public QObject
{
    Q_OBJECT

public:
    static constexpr int StandardTimeOut = 10;

    explicit AntwortUeberwachung(QObject* parent = nullptr);

    // timeOut: seconds an answer may take; startWartezeit: seconds before the one retry.
    void Einstellen(int timeOut, int startWartezeit);

    void Aufziehen() { zaehler_ = timeOut_; }
    // An answer has come, or the job that waited for one has ended: its retry ends with it.
    void Abschalten();
    // One tick of the one-second timer.
    void Sekunde();

    int TimeOut() const { return timeOut_; }
    int StartWartezeit() const { return startWartezeit_; }
    // Seconds left for the pending answer; <= 0 when none is awaited.
    int TimeOutZaehler() const { return zaehler_; }
    bool ErsterVersuch() const { return ersterVersuch_; }
    // The retry waits for its start pause.
    bool WiederholungWartet() const { return wiederholung_.isActive(); }

signals:
    // The start pause after the first miss is over: read again.
    void wiederholen();
    // An answer stayed out and is not retried.
    void ausgeblieben();

private:
    int timeOut_ = StandardTimeOut;
    int startWartezeit_ = 1;
    int zaehler_ = -1;
    bool ersterVersuch_ = true;
    // A timer of its own rather than a pause inside the tick, so that the clock and the
    // other countdowns go on meanwhile.
    QTimer wiederholung_;
};
