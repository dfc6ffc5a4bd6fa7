/*
 * Gives the telephone line to a D-Bus caller of the same user and takes it back when that caller
 * leaves the bus, which the watcher reports or the check at the end of the handover finds.
 */
#include "AufzeichnungsDienst.h"

#include <QDBusConnectionInterface>

#include <unistd.h>

AufzeichnungsDienst::AufzeichnungsDienst(QObject& objekt, Teile teile, QDBusConnection bus)
    : QDBusAbstractAdaptor(&objekt), t_(std::move(teile)), bus_(std::move(bus))
{
    waechter_.setConnection(bus_);
    waechter_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&waechter_, &QDBusServiceWatcher::serviceUnregistered, this, &AufzeichnungsDienst::Weg);
}

void AufzeichnungsDienst::LeitungAbgeben(const QDBusMessage& anfrage)
{
    const QString anfrager = anfrage.service();
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(anfrager);
    // A caller whose user cannot be determined is refused like one of another user.
    if (!uid.isValid() || uid.value() != uint(getuid())) {
        bus_.send(anfrage.createErrorReply(QDBusError::AccessDenied,
                                           QStringLiteral("Nur Programme desselben Benutzers erhalten die Leitung")));
        return;
    }
    // Watched before the answer: a caller gone meanwhile must not keep the line away.
    waechter_.setWatchedServices({anfrager});
    // Without this Qt would answer when the slot returns, possibly before the port is closed.
    anfrage.setDelayedReply(true);
    uebergeben_ = false;
    t_.abgeben([this, anfrage, anfrager] {
        uebergeben_ = true;
        bus_.send(anfrage.createReply());
        if (!bus_.interface()->isServiceRegistered(anfrager))
            Weg(anfrager);
    });
}

void AufzeichnungsDienst::Weg(const QString& name)
{
    // Gone before the port was closed: the end of the handover looks again.
    if (!uebergeben_ || !waechter_.watchedServices().contains(name))
        return;
    // Cleared first, so a departure noticed twice takes the line back only once.
    waechter_.setWatchedServices({});
    t_.zuruecknehmen();
}
