#include "DateiAnlegen.h"

#include "model/Deskriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool GanzSchreiben(int fd, const QByteArray& inhalt)
{
    // write may take only part of the content: if 60 of 100 bytes were taken, the next call gets
    // the last 40. Empty content succeeds without a call.
    for (qsizetype geschrieben = 0; geschrieben < inhalt.size();) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, std::size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

AnlegenErgebnis Direkt(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    // NewOnly fails if the name exists, so a file created since the check in DateiAnlegen is not
    // overwritten.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFile::exists(pfad) ? AnlegenErgebnis::Vorhanden : AnlegenErgebnis::Fehler;
    return datei.write(inhalt) == inhalt.size() && datei.flush() ? AnlegenErgebnis::Angelegt
                                                                 : AnlegenErgebnis::Fehler;
}

// Answers of file systems that have no nameless files or no hard links.
bool NichtUnterstuetzt(int fehler)
{
    return fehler == EOPNOTSUPP || fehler == ENOTSUP || fehler == EISDIR || fehler == EINVAL || fehler == EPERM
           || fehler == ENOSYS;
}

} // namespace

AnlegenErgebnis DateiAnlegen(const QString& pfad, const QByteArray& inhalt)
{
    if (QFile::exists(pfad))
        return AnlegenErgebnis::Vorhanden;

    const QByteArray verzeichnis = QFile::encodeName(QFileInfo(pfad).absolutePath());
    const Deskriptor neu(::open(verzeichnis.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (neu.fd() < 0)
        return NichtUnterstuetzt(errno) ? Direkt(pfad, inhalt) : AnlegenErgebnis::Fehler;
    // Synced before linking, so that the name does not appear before its content has reached the
    // disk.
    if (!GanzSchreiben(neu.fd(), inhalt) || ::fsync(neu.fd()) != 0)
        return AnlegenErgebnis::Fehler;

    // The nameless file gets its name through its /proc entry, which needs no privilege.
    const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(neu.fd());
    const QByteArray ziel = QFile::encodeName(pfad);
    // The /proc entry is a symbolic link; without AT_SYMLINK_FOLLOW the link itself would be the
    // source.
    if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, ziel.constData(), AT_SYMLINK_FOLLOW) == 0)
        return AnlegenErgebnis::Angelegt;
    if (errno == EEXIST)
        return AnlegenErgebnis::Vorhanden;
    // ENOENT comes, for instance, when /proc is not mounted.
    return NichtUnterstuetzt(errno) || errno == ENOENT ? Direkt(pfad, inhalt) : AnlegenErgebnis::Fehler;
}

AnhaengenErgebnis GanzAnhaengen(int fd, const QByteArray& inhalt)
{
    struct stat vorher {};
    if (fd < 0 || ::fstat(fd, &vorher) != 0)
        return AnhaengenErgebnis::Fehler;
    if (GanzSchreiben(fd, inhalt))
        return AnhaengenErgebnis::Angehaengt;
    const int fehler = errno;
    while (::ftruncate(fd, vorher.st_size) != 0 && errno == EINTR) {
    }
    return fehler == ENOSPC || fehler == EFBIG || fehler == EDQUOT ? AnhaengenErgebnis::Voll
                                                                   : AnhaengenErgebnis::Fehler;
}
