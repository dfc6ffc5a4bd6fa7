/*
 * Registers an object and a service name on a D-Bus connection and sends the texts of each pass as
 * one property change. The constructor does all the registering and stops at the first failure,
 * leaving the reason in fehlertext_; there is no second attempt. angemeldet_ then decides whether
 * Veroeffentlichen sends a signal.
 */
#include "GebuehrenVeroeffentlichung.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariantMap>

#include <utility>

const QString GebuehrenVeroeffentlichung::Objektpfad = QStringLiteral("/WinQuarn");
const QString GebuehrenVeroeffentlichung::Schnittstelle = QStringLiteral("de.mervold.WinQuarn");

namespace {
QString Meldung(const QString& grund)
{
    return QStringLiteral("Gebühren werden nicht veröffentlicht: %1").arg(grund);
}

QString Grund(const QDBusError& fehler)
{
    // Falls back to the error's name, so that the message does not lack a reason.
    return fehler.message().isEmpty() ? fehler.name() : fehler.message();
}
} // namespace

QString GebuehrenVeroeffentlichung::DienstnameFuer(const QString& programmDatei)
{
    QString name = QFileInfo(programmDatei).fileName();
    // "/opt/2fach ü.bin" becomes "de.mervold._2fach__": cut at the point, blank and ü replaced,
    // "_" put before the digit.
    name.truncate(name.indexOf(u'.') >= 0 ? name.indexOf(u'.') : name.size());
    for (QChar& zeichen : name) {
        // isLetterOrNumber also accepts letters outside ASCII, which a bus name cannot hold, hence
        // the limit of 0x80.
        const bool erlaubt = zeichen.unicode() < 0x80 && (zeichen.isLetterOrNumber() || zeichen == u'_'
                                                          || zeichen == u'-');
        if (!erlaubt)
            zeichen = u'_';
    }
    // An element of a bus name may not begin with a digit nor be empty.
    if (name.isEmpty() || name.front().isDigit())
        name.prepend(u'_');
    return QStringLiteral("de.mervold.") + name;
}

GebuehrenVeroeffentlichung::GebuehrenVeroeffentlichung(const QString& programmDatei,
                                                       QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , dienstname_(DienstnameFuer(programmDatei))
{
    if (!bus_.isConnected()) {
        fehlertext_ = Meldung(QStringLiteral("keine Verbindung zum Sitzungsbus (%1)").arg(Grund(bus_.lastError())));
        return;
    }
    // Adaptors join the object later with interfaces of their own (the telephone system's).
    objektAngemeldet_ = bus_.registerObject(Objektpfad, this,
                                            QDBusConnection::ExportAllProperties | QDBusConnection::ExportAdaptors);
    if (!objektAngemeldet_) {
        fehlertext_ = Meldung(QStringLiteral("Objekt %1 nicht anmeldbar").arg(Objektpfad));
        return;
    }
    // Comes after the object, so that a client seeing the name finds the object there. If the name
    // is refused, the object stays registered until the destructor removes it.
    if (!bus_.registerService(dienstname_)) {
        fehlertext_ = Meldung(QStringLiteral("Name %1 nicht verfügbar (%2)")
                                  .arg(dienstname_, Grund(bus_.lastError())));
        return;
    }
    angemeldet_ = true;
}

GebuehrenVeroeffentlichung::~GebuehrenVeroeffentlichung()
{
    // The name goes first, the reverse of registering; the two flags limit this to what succeeded.
    if (angemeldet_)
        bus_.unregisterService(dienstname_);
    if (objektAngemeldet_)
        bus_.unregisterObject(Objektpfad);
}

void GebuehrenVeroeffentlichung::Veroeffentlichen(const QString& einheiten, const QString& kosten)
{
    // Stored before the check, so that the getters return the texts even when nothing is
    // announced.
    einheiten_ = einheiten;
    kosten_ = kosten;
    if (!angemeldet_)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(Objektpfad, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    const QVariantMap geaendert{{QStringLiteral("DDEEinheiten"), einheiten_},
                                {QStringLiteral("DDEKosten"), kosten_}};
    // PropertiesChanged expects the interface, the changed values and the names of properties
    // invalidated without a value, here none.
    signal << Schnittstelle << geaendert << QStringList();
    bus_.send(signal);
}
