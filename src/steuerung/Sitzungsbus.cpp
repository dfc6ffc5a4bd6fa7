/*
 * Splits the search in two: one function only decides over a filled-in environment and reaches the
 * file system solely through its callback, the other fills that environment from the running
 * process.
 */
#include "Sitzungsbus.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString SitzungsbusAdresse(const SitzungsbusUmgebung& umgebung)
{
    if (!umgebung.adresse.isEmpty())
        return umgebung.adresse;
    const QString ordner = !umgebung.laufzeit.isEmpty() ? umgebung.laufzeit
                                                        : QStringLiteral("/run/user/%1").arg(umgebung.uid);
    const QString socket = ordner + QStringLiteral("/bus");
    // An unset callback counts as no socket. With uid 1000 and both strings empty, a passed check
    // gives "unix:path=/run/user/1000/bus".
    if (umgebung.eigenerSocket && umgebung.eigenerSocket(socket))
        return QStringLiteral("unix:path=") + socket;
    return {};
}

SitzungsbusUmgebung SitzungsbusUmgebungLesen()
{
    SitzungsbusUmgebung u;
    u.adresse = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    u.laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    u.uid = unsigned(::getuid());
    u.eigenerSocket = [](const QString& pfad) {
        struct stat info {};
        return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
            && info.st_uid == ::getuid();
    };
    return u;
}
