#include "model/ErsetzendeDatei.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed one after the other before the kernel gives up with ELOOP as well.
constexpr int kVerknuepfungenHoechstens = 40;

QByteArray Name(const QString& pfad) { return QFile::encodeName(pfad); }

// The link lies in a directory where anyone may create entries but only remove their own.
bool Gefaehrlich(const struct stat& verzeichnis, const struct stat& verknuepfung)
{
    const bool allgemein = (verzeichnis.st_mode & S_IWOTH) && (verzeichnis.st_mode & S_ISVTX);
    return allgemein && verknuepfung.st_uid != geteuid() && verknuepfung.st_uid != verzeichnis.st_uid;
}

QString Abgelehnt(const QString& verknuepfung)
{
    return QStringLiteral("%1 wird nicht geschrieben: die Verknüpfung gehört einem anderen Benutzer und liegt in "
                          "einem Verzeichnis, in das jeder schreiben darf")
        .arg(QDir::toNativeSeparators(verknuepfung));
}

// The file the path names after every allowed link is followed; empty with the refusal set
// when a forbidden link stands on the way.
QString Aufloesen(const QString& pfad, QString& ablehnung)
{
    QString aktuell = QFileInfo(pfad).absoluteFilePath();
    for (int n = 0; n < kVerknuepfungenHoechstens; ++n) {
        // Each directory on the way, then the file itself.
        const QStringList teile = aktuell.split(u'/', Qt::SkipEmptyParts);
        QString bisher;
        bool gefolgt = false;
        for (int i = 0; i < teile.size() && !gefolgt; ++i) {
            const QString verzeichnis = bisher.isEmpty() ? QStringLiteral("/") : bisher;
            bisher += u'/' + teile[i];
            struct stat eintrag {};
            if (::lstat(Name(bisher).constData(), &eintrag) != 0 || !S_ISLNK(eintrag.st_mode))
                continue;
            struct stat ort {};
            if (::stat(Name(verzeichnis).constData(), &ort) == 0 && Gefaehrlich(ort, eintrag)) {
                ablehnung = Abgelehnt(bisher);
                return {};
            }
            // One link at a time, relative to the directory it lies in, as the kernel reads it.
            char puffer[4096];
            const ssize_t laenge = ::readlink(Name(bisher).constData(), puffer, sizeof puffer);
            if (laenge <= 0 || laenge == ssize_t(sizeof puffer))
                return {};
            QString ziel = QFile::decodeName(QByteArray(puffer, qsizetype(laenge)));
            if (QDir::isRelativePath(ziel))
                ziel = verzeichnis + u'/' + ziel;
            const QString rest = teile.mid(i + 1).join(u'/');
            aktuell = QDir::cleanPath(rest.isEmpty() ? ziel : ziel + u'/' + rest);
            gefolgt = true;
        }
        if (!gefolgt)
            return aktuell;
    }
    errno = ELOOP;
    return {};
}

} // namespace

QString VerknuepfungPruefen(const QString& pfad)
{
    QString ablehnung;
    Aufloesen(pfad, ablehnung);
    return ablehnung;
}

ErsetzendeDatei::ErsetzendeDatei(const QString& ziel) : ziel_(ziel)
{
}

ErsetzendeDatei::~ErsetzendeDatei()
{
    if (isOpen()) {
        close();
        ::unlink(Name(neu_).constData());
    }
}

bool ErsetzendeDatei::Oeffnen()
{
    errno = 0;
    endgueltig_ = Aufloesen(ziel_, ablehnung_);
    if (endgueltig_.isEmpty()) {
        if (errno == 0)
            errno = EACCES;
        return false;
    }
    const QFileInfo info(endgueltig_);
    // Named as QSaveFile names its own, so that a file left by a crash looks the same.
    QByteArray vorlage = Name(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The mode a new file gets, or that of the file replaced.
    struct stat alt {};
    if (::stat(Name(endgueltig_).constData(), &alt) == 0 && S_ISREG(alt.st_mode)) {
        ::fchmod(fd, alt.st_mode & 07777);
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        ::fchmod(fd, 0666 & ~maske);
    }
    neu_ = QFile::decodeName(vorlage);
    if (!open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(vorlage.constData());
        return false;
    }
    return true;
}

bool ErsetzendeDatei::Uebernehmen()
{
    if (!isOpen())
        return false;
    const QString neu = neu_;
    errno = 0;
    bool gut = flush() && error() == QFileDevice::NoError && ::fsync(handle()) == 0;
    const int fehler = errno;
    close();
    // rename() replaces whatever stands at the final name, a link planted meanwhile included,
    // without following it.
    if (gut && ::rename(Name(neu).constData(), Name(endgueltig_).constData()) == 0)
        return true;
    const int grund = gut ? errno : fehler;
    ::unlink(Name(neu).constData());
    errno = grund;
    return false;
}
