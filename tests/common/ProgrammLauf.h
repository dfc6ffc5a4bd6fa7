#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program run by a test left behind.
struct Programmergebnis
{
    int code = -1; // -1: did not start, crashed or did not end in time
    QByteArray ausgabe;
    QString meldungen;
};

// The environment of a user without a session: no bus, no display.
QProcessEnvironment OhneSitzung();

// Runs a program to its end, with the given input on its standard input; the test's own
// event loop keeps running meanwhile, so that parts living in the test process still answer.
Programmergebnis ProgrammAusfuehren(const QString& programm, const QStringList& argumente,
                                    const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment(),
                                    const QByteArray& eingabe = {}, int wartezeitMs = 60000);
