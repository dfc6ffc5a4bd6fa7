/*
 * Asks the recorder over D-Bus to give up the line and reports the outcome through weiter. The
 * recorder is looked up first, and the call itself is asynchronous, so the event loop keeps
 * running during the wait.
 */
#include "LeitungsUebernahme.h"

#include "DBusWerte.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <unistd.h>

LeitungsUebernahme::LeitungsUebernahme(QString fensterName, QDBusConnection bus, QObject* parent)
    : QObject(parent), aufzeichnung_(DBusWerte::AufzeichnungsName(fensterName)), bus_(std::move(bus))
{
}

void LeitungsUebernahme::Anfordern(std::function<void(bool uebernommen)> weiter)
{
    if (!bus_.isConnected())
        return weiter(false);
    // Only this user's recorder: another one's name must not hold up the start.
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(aufzeichnung_);
    // The reply is also invalid when nobody owns the name, which is the case without a recorder.
    if (!uid.isValid() || uid.value() != uint(getuid()))
        return weiter(false);
    const QDBusMessage anfrage = QDBusMessage::createMethodCall(
        aufzeichnung_, DBusWerte::Objektpfad, QStringLiteral("de.mervold.WinQuarn.Aufzeichnung"),
        QStringLiteral("LeitungAbgeben"));
    auto* waechter = new QDBusPendingCallWatcher(bus_.asyncCall(anfrage, kFristMs), this);
    connect(waechter, &QDBusPendingCallWatcher::finished, this, [weiter = std::move(weiter)](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Running out of kFristMs counts as an error too, so weiter gets false after 60 seconds of
        // silence.
        weiter(!w->isError());
    });
}
