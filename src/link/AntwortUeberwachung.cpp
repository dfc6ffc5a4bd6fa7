#include "AntwortUeberwachung.h"

#include <utility>

AntwortUeberwachung::AntwortUeberwachung(QObject* parent) : QObject(parent)
{
    wiederholung_.setSingleShot(true);
    // Precise, so that the retry never comes before the configured pause.
    wiederholung_.setTimerType(Qt::PreciseTimer);
    connect(&wiederholung_, &QTimer::timeout, this, &AntwortUeberwachung::wiederholen);
}

void AntwortUeberwachung::Einstellen(int timeOut, int startWartezeit)
{
    timeOut_ = timeOut;
    startWartezeit_ = startWartezeit;
}

void AntwortUeberwachung::Abschalten()
{
    zaehler_ = -1;
    wiederholung_.stop();
}

void AntwortUeberwachung::Sekunde()
{
    // A disarmed counter stays put; armed with 2, the first tick leaves 1 and the second acts.
    if (zaehler_ <= 0 || --zaehler_ != 0)
        return;
    if (std::exchange(ersterVersuch_, false))
        wiederholung_.start(startWartezeit_ * 1000);
    else
        emit ausgeblieben();
}
