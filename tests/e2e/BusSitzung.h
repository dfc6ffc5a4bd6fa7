#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#include <signal.h>
#include <sys/types.h>

inline bool WarteAuf(const std::function<bool()>& bedingung, int ms)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// The tools a session bus of its own needs that are not installed.
inline QStringList FehlendeBusWerkzeuge()
{
    QStringList fehlend;
    for (const char* werkzeug : {"dbus-run-session", "gdbus"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(werkzeug)).isEmpty())
            fehlend.append(QString::fromLatin1(werkzeug));
    return fehlend;
}

// The real program on a bus of its own (dbus-run-session), offscreen; the shell in between
// tells the bus address and the program's process id before it becomes the program.
class BusSitzung
{
public:
    void Starten(const QStringList& worte = {})
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        sitzung.setProcessEnvironment(umgebung);
        sitzung.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sitzung.start(QStringLiteral("dbus-run-session"),
                      QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                  QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; echo $$; exec \"$0\" \"$@\""),
                                  QStringLiteral(WINQUARN_BIN)}
                          + worte);
        ASSERT_TRUE(sitzung.waitForStarted(5000));
        ASSERT_TRUE(WarteAuf([this] { return sitzung.canReadLine(); }, 5000)) << "no bus address";
        adresse = QString::fromLocal8Bit(sitzung.readLine()).trimmed();
        ASSERT_TRUE(WarteAuf([this] { return sitzung.canReadLine(); }, 5000)) << "no process id";
        programmPid = QString::fromLatin1(sitzung.readLine()).trimmed().toLongLong();
        ASSERT_FALSE(adresse.isEmpty());
        ASSERT_GT(programmPid, 0);
    }

    // The bus ends with the program it was started for.
    void Beenden()
    {
        if (programmPid > 0 && sitzung.state() != QProcess::NotRunning)
            ::kill(pid_t(programmPid), SIGTERM);
        if (!sitzung.waitForFinished(5000)) {
            if (programmPid > 0)
                ::kill(pid_t(programmPid), SIGKILL);
            sitzung.kill();
            sitzung.waitForFinished(3000);
        }
    }

    // The environment of a client on this bus.
    QProcessEnvironment Umgebung() const
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
        return umgebung;
    }

    QProcess sitzung;
    QString adresse;
    qint64 programmPid = 0;
};
