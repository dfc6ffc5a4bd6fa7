#pragma once

#include "Anlagendaten.h"
#include "Ausgang.h"

#include "charges/Anrufereignis.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QList>
#include <QMetaType>
#include <QVariantMap>

#include <optional>

// The results on the bus as typed values: the status and the overview as a{sv}, the
// charges and the speed dials as arrays of structs, so that busctl and gdbus show them.
// Both ends use these, the window's service and winquarnctl.
namespace DBusWerte {

inline const QString Schnittstelle = QStringLiteral("de.mervold.WinQuarn.Anlage");
inline const QString Objektpfad = QStringLiteral("/WinQuarn");

// Once per process, before the first value crosses the bus.
void TypenAnmelden();

QVariantMap StatusNachDBus(const AnlagenStatus& status);
AnlagenStatus StatusAusDBus(const QVariantMap& werte);
QVariantMap UebersichtNachDBus(const AnlagenUebersicht& uebersicht);
AnlagenUebersicht UebersichtAusDBus(const QVariantMap& werte);

// The recorder's bus name beside the window's (de.mervold.winquarn): it holds it while it
// runs, with the line or waiting for it.
QString AufzeichnungsName(const QString& fensterName);

// A time on the bus: yyyy-MM-ddTHH:mm:ss, local time.
QString Zeitpunkt(const QDateTime& zeit);
// The arguments of the signals AnrufBegonnen and AnrufBeendet; nothing for arguments that
// do not fit (another program's signal of that name).
std::optional<Anrufereignis> AnrufAusDBus(const QVariantList& argumente);

// The D-Bus error of a failed request, and the other way round; the message is the
// German text for the user.
QString FehlerName(Ausgang ausgang);
Auftragsende EndeAusFehler(const QDBusError& fehler);

} // namespace DBusWerte

QDBusArgument& operator<<(QDBusArgument& a, const MsnEintrag& e);
const QDBusArgument& operator>>(const QDBusArgument& a, MsnEintrag& e);
QDBusArgument& operator<<(QDBusArgument& a, const NebenstellenEintrag& e);
const QDBusArgument& operator>>(const QDBusArgument& a, NebenstellenEintrag& e);
QDBusArgument& operator<<(QDBusArgument& a, const GebuehrenEintrag& e);
const QDBusArgument& operator>>(const QDBusArgument& a, GebuehrenEintrag& e);
QDBusArgument& operator<<(QDBusArgument& a, const KurzwahlZeile& e);
const QDBusArgument& operator>>(const QDBusArgument& a, KurzwahlZeile& e);

Q_DECLARE_METATYPE(MsnEintrag)
Q_DECLARE_METATYPE(NebenstellenEintrag)
Q_DECLARE_METATYPE(GebuehrenEintrag)
Q_DECLARE_METATYPE(KurzwahlZeile)
