#include "Schnittstellensperre.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool ProzessLaeuft(qint64 prozess)
{
    // EPERM: it runs, under another user.
    return ::kill(pid_t(prozess), 0) == 0 || errno == EPERM;
}

// Closes the descriptor it holds.
struct Deskriptor
{
    int fd;
    ~Deskriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString SperrdateiPfad(const QString& geraetePfad)
{
    // The directories and their order as QSerialPort tries them.
    const QStringList verzeichnisse{QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                                    QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                                    QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    QString name = geraetePfad.startsWith(QLatin1String("/dev/")) ? geraetePfad.mid(5) : geraetePfad;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.prepend(QLatin1String("/LCK.."));
    for (const QString& verzeichnis : verzeichnisse) {
        const QFileInfo info(verzeichnis);
        const QString pfad = verzeichnis + name;
        if (info.isReadable() && (QFile::exists(pfad) || info.isWritable()))
            return pfad;
    }
    return {};
}

qint64 SperrProzess(const QByteArray& inhalt)
{
    const QByteArray erstes = inhalt.simplified().split(' ').value(0);
    bool zahl = false;
    const qint64 prozess = erstes.toLongLong(&zahl);
    return zahl && prozess > 0 ? prozess : 0;
}

Sperrbefund FremdeSperrePruefen(const QString& sperrdatei)
{
    const QByteArray name = QFile::encodeName(sperrdatei);
    const Deskriptor f{name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0)
        return {};
    char puffer[128];
    const ssize_t n = ::read(f.fd, puffer, sizeof puffer);
    const qint64 prozess = SperrProzess(QByteArray(puffer, n > 0 ? qsizetype(n) : 0));
    if (prozess == 0 || prozess == qint64(::getpid()))
        return {};
    // QSerialPort holds an flock on its lock file for as long as the port is open, also
    // for a holder whose id means nothing here (another PID namespace).
    if (ProzessLaeuft(prozess) || ::flock(f.fd, LOCK_SH | LOCK_NB) != 0)
        return {prozess, {}};
    if (::unlink(name.constData()) != 0)
        return {0, QStringLiteral("Die Sperrdatei %1 des beendeten Prozesses %2 kann nicht entfernt werden: %3")
                       .arg(sperrdatei)
                       .arg(prozess)
                       .arg(QString::fromLocal8Bit(std::strerror(errno)))};
    return {};
}
