/*
 * Sends a desktop notice by an asynchronous D-Bus call and reports a failure through a signal.
 * Without a bus the signal is emitted within Senden itself; otherwise it comes later, when the
 * event loop delivers the failed reply.
 */
#include "Desktopmeldung.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

// Long enough to be read, short enough not to pile up over a day of calls.
constexpr int kAnzeigeMs = 10000;

} // namespace

Desktopmeldung::Desktopmeldung(QObject* parent)
    : QObject(parent)
    , bus_(QDBusConnection::sessionBus())
{
}

void Desktopmeldung::Senden(const QString& zusammenfassung, const QString& text)
{
    if (!bus_.isConnected()) {
        emit nichtZugestellt(zusammenfassung, text);
        return;
    }
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify fixes the order and types of its arguments: 0u must stay unsigned, and as the id to
    // replace it asks for a new notice.
    aufruf << QStringLiteral("WinQuarn") << 0u << QStringLiteral("dialog-warning") << zusammenfassung << text
           << QStringList{} << QVariantMap{} << kAnzeigeMs;
    auto* waechter = new QDBusPendingCallWatcher(bus_.asyncCall(aufruf), this);
    connect(waechter, &QDBusPendingCallWatcher::finished, this,
            [this, zusammenfassung, text](QDBusPendingCallWatcher* w) {
                // Not deleted directly, as the watcher is still emitting its own signal here.
                w->deleteLater();
                if (w->isError())
                    emit nichtZugestellt(zusammenfassung, text);
            });
}
