#pragma once

#include <QObject>

#include <functional>

class Leitungsfuehrung;
class LeseSequenz;

// "Lesen" however it is asked for (the button, the cyclic re-read, the first read of the
// start): a whole read as a job on the line's queue.
class Lesestart : public QObject
{
    Q_OBJECT

public:
    // leitungPruefen: asked before every read, as the read sequence asks before its retry;
    // false, with the user told why, leaves the read unstarted.
    Lesestart(Leitungsfuehrung& fuehrung, LeseSequenz& lesen, std::function<bool()> leitungPruefen,
              QObject* parent = nullptr);

public slots:
    // One read waiting or running is enough: it brings what a second one would.
    void Starten();

private:
    Leitungsfuehrung& fuehrung_;
    LeseSequenz& lesen_;
    std::function<bool()> leitungPruefen_;
};
