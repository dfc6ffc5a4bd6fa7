/*
 * Moves a test's home, settings, state, data and runtime locations below a temporary directory by
 * changing this process's environment, and puts the former values back at the end. The old values
 * are saved before the first variable is set. As the environment belongs to the whole process,
 * nested objects must end in reverse order of creation.
 */
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <iterator>

namespace {
// The index of a name is also its slot in alt_, which holds seven values; a further name needs a
// larger array in the header.
const char* const kVariablen[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                                  "WINQUARN_PROGRAMMDATEI", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"};
constexpr int kAnzahl = int(std::size(kVariablen));
}

TestHeim::TestHeim()
{
    for (int i = 0; i < kAnzahl; ++i)
        alt_[i] = qgetenv(kVariablen[i]);
    QDir d(dir_.path());
    for (const char* sub : {"config", "state", "data", "prog", "run"})
        d.mkpath(QString::fromLatin1(sub));
    // The XDG rules want a runtime directory that its owner alone can enter, hence mode 0700.
    QFile::setPermissions(d.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", konfigVerzeichnis().toLocal8Bit());
    qputenv("XDG_STATE_HOME", zustandVerzeichnis().toLocal8Bit());
    qputenv("XDG_DATA_HOME", d.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("WINQUARN_PROGRAMMDATEI", programmDatei().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", d.filePath(QStringLiteral("run")).toLocal8Bit());
    // The program publishes its charges on the session bus; a test gets none unless it
    // starts a bus of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArrayLiteral("unix:path=") + d.filePath(QStringLiteral("run/kein-bus")).toLocal8Bit());
}

TestHeim::~TestHeim()
{
    for (int i = 0; i < kAnzahl; ++i) {
        // A null value means the variable was not set; writing it back would leave it set but
        // empty.
        if (alt_[i].isNull())
            qunsetenv(kVariablen[i]);
        else
            qputenv(kVariablen[i], alt_[i]);
    }
}

QString TestHeim::konfigVerzeichnis() const { return dir_.filePath(QStringLiteral("config")); }
QString TestHeim::zustandVerzeichnis() const { return dir_.filePath(QStringLiteral("state")); }
QString TestHeim::programmVerzeichnis() const { return dir_.filePath(QStringLiteral("prog")); }
QString TestHeim::programmDatei() const { return dir_.filePath(QStringLiteral("prog/winquarn")); }
QString TestHeim::iniDatei() const { return dir_.filePath(QStringLiteral("config/WinQuarn.INI")); }

void TestHeim::schreibeIni(const QString& text) const
{
    QFile f(iniDatei());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString crlf = text;
    // Folding CRLF to LF first keeps a text that already has CRLF from ending up with "\r\r\n".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\n'), QStringLiteral("\r\n"));
    // The test texts use only characters that Latin-1 and Windows-1252 encode alike.
    f.write(crlf.toLatin1());
}
