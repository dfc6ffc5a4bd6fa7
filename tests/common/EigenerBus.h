#pragma once

#include <QProcess>
#include <QString>

#include <signal.h>
#include <sys/types.h>

// A session bus of the test's own (dbus-daemon), for programs started one after the other
// on it; ended with the object.
class EigenerBus
{
public:
    EigenerBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1"),
                      QStringLiteral("--fork"), QStringLiteral("--nopidfile")});
        if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
            return;
        const QList<QByteArray> zeilen = daemon.readAllStandardOutput().trimmed().split('\n');
        if (zeilen.size() < 2)
            return;
        adresse = QString::fromUtf8(zeilen[0].trimmed());
        pid_ = zeilen[1].trimmed().toLongLong();
    }
    ~EigenerBus()
    {
        if (pid_ > 0)
            ::kill(static_cast<pid_t>(pid_), SIGTERM);
    }
    EigenerBus(const EigenerBus&) = delete;
    EigenerBus& operator=(const EigenerBus&) = delete;

    // The environment of a program of this session without a display.
    QProcessEnvironment Umgebung() const
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.remove(QStringLiteral("DISPLAY"));
        umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return umgebung;
    }

    QString adresse;

private:
    qint64 pid_ = 0;
};
