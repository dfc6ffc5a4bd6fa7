#include "EinzigeInstanz.h"

#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcInstanz, "winquarn.instanz", QtWarningMsg)

const QByteArray kWeckruf = QByteArrayLiteral("WECKEN\n");

// The first instance takes the lock a moment before it listens; a start in between
// tries again for about a second before it gives up.
constexpr int kVerbindungsVersuche = 10;
constexpr int kVersuchAbstandMs = 100;
constexpr int kWarteMs = 1000;

// The runtime directory is private to the user (Qt checks owner and mode, and makes a
// private one when $XDG_RUNTIME_DIR is unusable); the shared temporary directory is only
// the last resort, and the names carry the user id there.
QString LaufzeitVerzeichnis()
{
    const QString laufzeit = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return laufzeit.isEmpty() ? QDir::tempPath() : laufzeit;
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

EinzigeInstanz::~EinzigeInstanz() = default;

QString EinzigeInstanz::StandardName()
{
    return QStringLiteral("winquarn-%1").arg(::getuid());
}

bool EinzigeInstanz::DoIExist()
{
    if (sperre_.tryLock(0)) {
        // A socket file left behind by a crashed instance would make listen() fail.
        QLocalServer::removeServer(sockelPfad_);
    } else if (sperre_.error() == QLockFile::LockFailedError) {
        qCDebug(lcInstanz) << "Eine andere Instanz läuft bereits";
        return true;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &EinzigeInstanz::VerbindungAnnehmen);
    if (!server_->listen(sockelPfad_)) {
        qCWarning(lcInstanz) << "Kein Weckruf möglich:" << server_->errorString();
        server_.reset();
    }
    return false;
}

void EinzigeInstanz::ErsteInstanzWecken()
{
    QLocalSocket sockel;
    for (int versuch = 0; versuch < kVerbindungsVersuche; ++versuch) {
        sockel.connectToServer(sockelPfad_);
        if (sockel.waitForConnected(kWarteMs)) {
            sockel.write(kWeckruf);
            sockel.waitForBytesWritten(kWarteMs);
            sockel.disconnectFromServer();
            return;
        }
        QThread::msleep(kVersuchAbstandMs);
    }
}

void EinzigeInstanz::VerbindungAnnehmen()
{
    while (QLocalSocket* sockel = server_->nextPendingConnection()) {
        connect(sockel, &QLocalSocket::readyRead, this, [this, sockel] {
            while (sockel->canReadLine()) {
                if (sockel->readLine() != kWeckruf)
                    continue;
                qCDebug(lcInstanz) << "Weckruf empfangen";
                emit Aufwecken();
            }
        });
        connect(sockel, &QLocalSocket::disconnected, sockel, &QObject::deleteLater);
    }
}
