#include "EinzigeInstanz.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcInstanz, "winquarn.instanz", QtWarningMsg)

const QByteArray kWeckruf = QByteArrayLiteral("WECKEN\n");

// The first instance takes the lock a moment before it listens; a start in between
// tries again for about a second before it gives up.
constexpr int kVerbindungsVersuche = 10;
constexpr int kVersuchAbstandMs = 100;
// A sender that never ends its line is not kept for ever.
constexpr qsizetype kPufferMax = 256;

// The runtime directory is private to the user (Qt checks owner and mode, and makes a
// private one when $XDG_RUNTIME_DIR is unusable); the shared temporary directory is only
// the last resort, and the names carry the user id there.
QString LaufzeitVerzeichnis()
{
    const QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return laufzeit.isEmpty() ? QDir::tempPath() : laufzeit;
}

// False when the path does not fit the address.
bool Adresse(const QString& pfad, sockaddr_un& adresse)
{
    const QByteArray name = QFile::encodeName(pfad);
    std::memset(&adresse, 0, sizeof adresse);
    adresse.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

int Sockel()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

} // namespace

EinzigeInstanz::EinzigeInstanz(const QString& name, QObject* parent)
    : QObject(parent),
      sockelPfad_(LaufzeitVerzeichnis() + u'/' + name + QStringLiteral(".sock")),
      sperre_(LaufzeitVerzeichnis() + u'/' + name + QStringLiteral(".lock"))
{
    // A lock is stale only when its process is gone, however long it has been held.
    sperre_.setStaleLockTime(0);
}

EinzigeInstanz::~EinzigeInstanz()
{
    while (!verbindungen_.empty())
        Schliessen(verbindungen_.begin()->first);
    if (lauscher_ >= 0) {
        annahme_.reset();
        ::close(lauscher_);
        QFile::remove(sockelPfad_);
    }
}

QString EinzigeInstanz::StandardName()
{
    return QStringLiteral("winquarn-%1").arg(::getuid());
}

bool EinzigeInstanz::DoIExist()
{
    bool gesperrt = sperre_.tryLock(0);
    if (!gesperrt && sperre_.error() == QLockFile::LockFailedError) {
        if (!Verwaist()) {
            qCDebug(lcInstanz) << "Eine andere Instanz läuft bereits";
            return true;
        }
        qCDebug(lcInstanz) << "Verwaiste Sperrdatei übernommen";
        gesperrt = sperre_.tryLock(0);
        if (!gesperrt && sperre_.error() == QLockFile::LockFailedError)
            return true; // another start took it meanwhile
    }
    if (gesperrt) {
        // A socket file left behind by a crashed instance would make bind() fail.
        QFile::remove(sockelPfad_);
    }
    if (!Lauschen())
        qCWarning(lcInstanz) << "Kein Weckruf möglich:" << ::strerror(errno);
    return false;
}

bool EinzigeInstanz::Verwaist()
{
    // A lock that names its process is judged by QLockFile: stale only when that process is gone.
    qint64 prozess = 0;
    QString rechner;
    QString programm;
    if (sperre_.getLockInfo(&prozess, &rechner, &programm))
        return false;
    // Empty or unreadable: QLockFile writes its file at once when it takes the lock, so
    // such a file was left by a crash while it was written, or another start has only
    // just made it. That one listens within a moment; only a file nobody answers for is
    // taken over.
    sockaddr_un adresse;
    if (!Adresse(sockelPfad_, adresse))
        return false;
    for (int versuch = 0; versuch < kVerbindungsVersuche; ++versuch) {
        const int fd = Sockel();
        if (fd < 0)
            return false;
        const bool lauscht = ::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
        ::close(fd);
        if (lauscht)
            return false;
        QThread::msleep(kVersuchAbstandMs);
    }
    return VerwaisteSperreEntfernen();
}

bool EinzigeInstanz::VerwaisteSperreEntfernen()
{
    // Two starts may both find the file orphaned; the first removes it and takes a new
    // lock, which the second must not remove. QLockFile holds an flock on its file, and
    // the file at the path must still be the one looked at.
    const QByteArray datei = QFile::encodeName(sperre_.fileName());
    const int fd = ::open(datei.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat offen {};
        struct stat amPfad {};
        const bool dieselbe = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &offen) == 0
                              && ::lstat(datei.constData(), &amPfad) == 0 && offen.st_dev == amPfad.st_dev
                              && offen.st_ino == amPfad.st_ino;
        const bool entfernt = dieselbe && ::unlink(datei.constData()) == 0;
        ::close(fd);
        return entfernt;
    }
    // Unreadable: what it says cannot be looked at, only that it still says nothing.
    qint64 prozess = 0;
    QString rechner;
    QString programm;
    if (errno != EACCES || sperre_.getLockInfo(&prozess, &rechner, &programm))
        return false;
    return ::unlink(datei.constData()) == 0;
}

bool EinzigeInstanz::Lauschen()
{
    sockaddr_un adresse;
    if (!Adresse(sockelPfad_, adresse)) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = Sockel();
    if (fd < 0)
        return false;
    // Only the user may connect: the socket file is made without rights for others.
    const mode_t maske = ::umask(0077);
    const bool gebunden = ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    ::umask(maske);
    if (!gebunden || ::listen(fd, SOMAXCONN) != 0) {
        const int fehler = errno;
        ::close(fd);
        errno = fehler;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    lauscher_ = fd;
    annahme_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(annahme_.get(), &QSocketNotifier::activated, this, &EinzigeInstanz::VerbindungAnnehmen);
    return true;
}

void EinzigeInstanz::ErsteInstanzWecken()
{
    sockaddr_un adresse;
    if (!Adresse(sockelPfad_, adresse))
        return;
    for (int versuch = 0; versuch < kVerbindungsVersuche; ++versuch) {
        const int fd = Sockel();
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
            // Seven bytes into an empty socket buffer: one write takes them.
            const ssize_t n = ::write(fd, kWeckruf.constData(), std::size_t(kWeckruf.size()));
            Q_UNUSED(n);
            ::close(fd);
            return;
        }
        ::close(fd);
        QThread::msleep(kVersuchAbstandMs);
    }
}

void EinzigeInstanz::VerbindungAnnehmen()
{
    for (;;) {
        const int fd = ::accept4(lauscher_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        Verbindung& verbindung = verbindungen_[fd];
        verbindung.Melder = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(verbindung.Melder.get(), &QSocketNotifier::activated, this, [this, fd] { Lesen(fd); });
    }
}

void EinzigeInstanz::Lesen(int fd)
{
    Verbindung& verbindung = verbindungen_.at(fd);
    char daten[64];
    bool ende = false;
    for (;;) {
        const ssize_t n = ::read(fd, daten, sizeof daten);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            // The sender is gone; what it sent before still counts.
            ende = true;
            break;
        }
        verbindung.Puffer.append(daten, n);
    }
    for (qsizetype ende; (ende = verbindung.Puffer.indexOf('\n')) >= 0;) {
        const QByteArray zeile = verbindung.Puffer.left(ende + 1);
        verbindung.Puffer.remove(0, ende + 1);
        if (zeile != kWeckruf)
            continue;
        qCDebug(lcInstanz) << "Weckruf empfangen";
        emit geweckt();
    }
    if (ende || verbindung.Puffer.size() > kPufferMax)
        Schliessen(fd);
}

void EinzigeInstanz::Schliessen(int fd)
{
    const auto it = verbindungen_.find(fd);
    if (it == verbindungen_.end())
        return;
    // The watcher goes before its descriptor, and later: this may run inside its signal.
    QSocketNotifier* melder = it->second.Melder.release();
    melder->setEnabled(false);
    melder->deleteLater();
    ::close(fd);
    verbindungen_.erase(it);
}
