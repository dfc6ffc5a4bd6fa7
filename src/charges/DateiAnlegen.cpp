#include "DateiAnlegen.h"

#include <cerrno>

#include <unistd.h>

namespace {

bool Oeffnen(QFile& datei, QIODevice::OpenMode modus,
             const std::function<bool(QFile&, QIODevice::OpenMode)>& oeffnen)
{
    return oeffnen ? oeffnen(datei, modus) : datei.open(modus);
}

bool GanzSchreiben(QFile& datei, const QByteArray& inhalt)
{
    return datei.write(inhalt) == inhalt.size() && datei.flush();
}

// File systems without hard links (FAT on a stick) answer these.
bool KeineLinks(int fehler)
{
    return fehler == EPERM || fehler == ENOTSUP || fehler == EOPNOTSUPP || fehler == ENOSYS;
}

AnlegenErgebnis Direkt(const QString& pfad, const QByteArray& inhalt,
                       const std::function<bool(QFile&, QIODevice::OpenMode)>& oeffnen)
{
    QFile datei(pfad);
    if (!Oeffnen(datei, QIODevice::WriteOnly | QIODevice::NewOnly, oeffnen))
        return QFile::exists(pfad) ? AnlegenErgebnis::Vorhanden : AnlegenErgebnis::Fehler;
    return GanzSchreiben(datei, inhalt) ? AnlegenErgebnis::Angelegt : AnlegenErgebnis::Fehler;
}

} // namespace

AnlegenErgebnis DateiAnlegen(const QString& pfad, const QByteArray& inhalt,
                             const std::function<bool(QFile&, QIODevice::OpenMode)>& oeffnen)
{
    if (QFile::exists(pfad))
        return AnlegenErgebnis::Vorhanden;

    // Named after this process, so that two running programs never share one; a leftover
    // of a crashed process of the same number is taken over.
    const QString neuName = pfad + QStringLiteral(".%1.neu").arg(::getpid());
    QFile::remove(neuName);
    QFile neu(neuName);
    if (!Oeffnen(neu, QIODevice::WriteOnly | QIODevice::NewOnly, oeffnen))
        return QFile::exists(pfad) ? AnlegenErgebnis::Vorhanden : AnlegenErgebnis::Fehler;
    const bool geschrieben = GanzSchreiben(neu, inhalt) && ::fsync(neu.handle()) == 0;
    neu.close();
    if (!geschrieben) {
        QFile::remove(neuName);
        return AnlegenErgebnis::Fehler;
    }

    const QByteArray ziel = QFile::encodeName(pfad);
    const QByteArray quelle = QFile::encodeName(neuName);
    const int ergebnis = ::link(quelle.constData(), ziel.constData());
    const int fehler = errno;
    QFile::remove(neuName);
    if (ergebnis == 0)
        return AnlegenErgebnis::Angelegt;
    if (fehler == EEXIST)
        return AnlegenErgebnis::Vorhanden;
    return KeineLinks(fehler) ? Direkt(pfad, inhalt, oeffnen) : AnlegenErgebnis::Fehler;
}
