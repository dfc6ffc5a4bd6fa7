#pragma once

#include "GestellteUhr.h"
#include "app/HauptFenster.h"
#include "schedule/SekundenTakt.h"
#include "schedule/Zeitdienste.h"

#include <QDateTime>

#include <memory>

// For tests that drive the one-second timer tick by tick. The timer stops, and the clock
// stands in the middle of a minute: on the real clock a test that happens to run at second
// 0 or 1 gets the alarm check's frames between the ones it counts.
inline void TaktVonHand(THauptFenster& fenster)
{
    static QDateTime mitteDerMinute(QDate(2026, 3, 4), QTime(10, 15, 30));
    fenster.Takt().SekundenTimer().stop();
    fenster.Zeit().UhrSetzen(std::make_unique<GestellteUhr>(mitteDerMinute));
}
