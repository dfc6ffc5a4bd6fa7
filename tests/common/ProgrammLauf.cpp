/*
 * Runs a program for a test and collects its exit code and both output channels. It alternates
 * between the test's event loop and short waits for the process, so that neither starves the other
 * until the program ends or the time is up.
 */
#include "ProgrammLauf.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

QProcessEnvironment OhneSitzung()
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QString::fromLatin1(name));
    return umgebung;
}

Programmergebnis ProgrammAusfuehren(const QString& programm, const QStringList& argumente,
                                    const QProcessEnvironment& umgebung, const QByteArray& eingabe, int wartezeitMs)
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    if (!p.waitForStarted(5000))
        return {-1, {}, p.errorString()};
    p.write(eingabe);
    // Closing the channel gives the program its end of input; one that reads to the end would
    // otherwise wait on.
    p.closeWriteChannel();
    const QDeadlineTimer frist(wartezeitMs);
    while (p.state() != QProcess::NotRunning && !frist.hasExpired()) {
        // A single long wait would block the test's own event loop, and a program needing an
        // answer from it would hang.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        p.waitForFinished(20);
    }
    EXPECT_EQ(p.state(), QProcess::NotRunning) << qPrintable(programm) << " did not end";
    // Running out of time or crashing gives -1, along with whatever output had arrived by then.
    return {p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}
