#pragma once

#include "charges/Anrufereignis.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

// One event of the running recording, as winquarnctl prints it line by line: the calls,
// and what else happens on the line (the alarm clock, the time control, faults, the
// first read).
struct Ereignis
{
    enum class Art { AnrufBeginn, AnrufEnde, Alarm, Zeitsteuerung, Fehler, Bereit };

    Art art = Art::Fehler;
    // When it happened; a call's events carry the call's beginning instead.
    QDateTime zeit;
    Anrufereignis anruf;
    // What happened, in German, for the events that are no call.
    QString text;

    static Ereignis Anruf(Art art, const Anrufereignis& anruf) { return {art, anruf.beginn, anruf, {}}; }
    static Ereignis Meldung(Art art, const QString& text, const QDateTime& zeit = QDateTime::currentDateTime())
    {
        return {art, zeit, {}, text};
    }
};

// One JSON object and a line end (JSON Lines). The keys are fixed for scripts: "ereignis"
// ("anruf_beginn", "anruf_ende", "alarm", "zeitsteuerung", "fehler", "bereit"), "zeit"
// (local time, yyyy-MM-ddTHH:mm:ss), for calls "nebenstelle", "rufnummer", "name",
// "zielart", "warnung" and at the end "einheiten", "kosten", "dauer_s"; for the others "text".
QByteArray EreignisJson(const Ereignis& ereignis);

// One short German line and a line end, with the call's values as the list "Verbindungen"
// writes them.
QByteArray EreignisZeile(const Ereignis& ereignis, const QLocale& locale = QLocale::system());
