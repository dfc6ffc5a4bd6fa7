/*
 * Counts seconds down, emits a read request at zero if the conditions hold, and starts over with
 * the duration set last.
 */
#include "ZyklischesLesen.h"

#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QLabel>

ZyklischesLesen::ZyklischesLesen(QCheckBox& zyklischNeuLesen, QLabel& beschriftung,
                                 std::function<bool()> bereit, QObject* parent)
    : QObject(parent), box_(zyklischNeuLesen), beschriftung_(beschriftung), bereit_(std::move(bereit))
{
}

void ZyklischesLesen::DauerSetzen(int minuten)
{
    dauer_ = minuten * 60;
    beschriftung_.setText(dauer_ <= 60 ? Meldung(MeldungJedeMinute) : Meldung(MeldungAlleNMinuten, minuten));
}

void ZyklischesLesen::Sekunde()
{
    // A counter at 0 or below stays stopped until it is set again; one at 1 runs out on this tick.
    if (zaehler_ <= 0 || --zaehler_ != 0)
        return;
    zaehler_ = dauer_;
    // The read waits for the line like every other job.
    if (box_.isChecked() && bereit_())
        emit lesen();
}
