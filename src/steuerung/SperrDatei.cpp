/*
 * Keeps the state of the password lock as two numbers in a small text file. Pruefen opens the
 * file, waits for its lock, loads the state into a PasswortSperre, asks passt unless that is
 * locked, and writes the counted result back. The Gesperrt object lives until Pruefen returns, so
 * the state cannot change between reading and writing as long as the others take the same lock.
 */
#include "SperrDatei.h"

#include "resources/Meldungen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds the descriptor and its lock until it goes.
class Gesperrt
{
public:
    explicit Gesperrt(int fd) : fd_(fd)
    {
        // A signal that interrupts the wait only repeats it. After another error the descriptor
        // becomes -1, which ends the loop and which Pruefen treats like a failed open.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
    }
    ~Gesperrt()
    {
        if (fd_ >= 0)
            ::close(fd_); // ends the lock too
    }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

PasswortSperre::Stand StandLesen(int fd)
{
    QByteArray inhalt;
    char puffer[256];
    for (ssize_t n; (n = ::pread(fd, puffer, sizeof puffer, inhalt.size())) > 0 && inhalt.size() < 4096;)
        inhalt.append(puffer, n);
    // "3 5000\n" gives falsch 3 and gesperrtBisMs 5000. A newly created file is empty, splits into
    // one empty part and yields the default state.
    const QList<QByteArray> werte = inhalt.simplified().split(' ');
    if (werte.size() != 2)
        return {};
    bool zahl1 = false;
    bool zahl2 = false;
    const PasswortSperre::Stand stand{werte[0].toInt(&zahl1), werte[1].toLongLong(&zahl2)};
    return zahl1 && zahl2 ? stand : PasswortSperre::Stand{};
}

// In place, under the lock: a replaced file would be another one than the others lock.
void StandSchreiben(int fd, const PasswortSperre::Stand& stand)
{
    const QByteArray text = QByteArray::number(stand.falsch) + ' ' + QByteArray::number(stand.gesperrtBisMs) + '\n';
    // Emptied first, as a shorter text would leave old digits behind it.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), std::size_t(text.size()), 0) == text.size())
        ::fdatasync(fd);
}

} // namespace

SperrDatei::SperrDatei(QString datei, std::function<qint64()> jetzt) : datei_(std::move(datei)), jetzt_(std::move(jetzt))
{
}

QString SperrDatei::StandardDatei()
{
    QString verzeichnis = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would depend on the working directory, so runs started in different places
    // would count in different files.
    if (verzeichnis.isEmpty() || !QDir::isAbsolutePath(verzeichnis))
        verzeichnis = QDir::homePath() + QStringLiteral("/.local/state");
    return verzeichnis + QStringLiteral("/winquarnctl.sperre");
}

std::optional<Auftragsende> SperrDatei::Pruefen(const std::function<bool()>& passt) const
{
    QDir().mkpath(QFileInfo(datei_).absolutePath());
    const Gesperrt datei(::open(QFile::encodeName(datei_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    // Without its file the lock cannot be kept: no password is checked then, as none could
    // be counted.
    if (datei.fd() < 0)
        return Auftragsende{Ausgang::PasswortAbgelehnt,
                            QStringLiteral("Die Paßwortsperre %1 ist nicht zugänglich").arg(datei_)};
    PasswortSperre sperre(StandLesen(datei.fd()), jetzt_);
    if (sperre.Gesperrt())
        return Auftragsende{Ausgang::PasswortAbgelehnt, sperre.Meldung()};
    const bool richtig = passt();
    // Told of a correct password too, so the state is written after either answer.
    sperre.Ergebnis(richtig);
    StandSchreiben(datei.fd(), sperre.Zustand());
    if (!richtig)
        return Auftragsende{Ausgang::PasswortAbgelehnt, Meldung(MeldungFalschesPasswort)};
    return std::nullopt;
}
