/*
 * Lets a running program of this user carry out a command over the session bus, and prints the
 * answer as if the work had been done here. UeberDBusAusfuehren makes sure of the bus, picks the
 * window or else the recorder, calls the method named like the command and converts the reply for
 * Formate. No value as a result means that nobody was asked and the caller may go another way;
 * once a call is sent, its outcome is final.
 */
#include "DBusLauf.h"

#include "Formate.h"
#include "Konsole.h"

#include "settings/ProgrammPfade.h"
#include "charges/GebuehrenVeroeffentlichung.h"
#include "steuerung/DBusWerte.h"
#include "steuerung/Sitzungsbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFileInfo>

#include <unistd.h>

namespace {

// A read of a silent device takes two time-outs and the start pause; the speed dials
// take a while on any device. The window answers when its job ends.
constexpr int AntwortFristMs = 5 * 60 * 1000;

// Anyone on the bus can take a free name, so the user behind it is compared with our own. A name
// without an owner gives an invalid reply and counts as not ours.
bool EigenerName(QDBusConnection& bus, const QString& name)
{
    const QDBusReply<uint> uid = bus.interface()->serviceUid(name);
    return uid.isValid() && uid.value() == uint(getuid());
}

// These names are part of the bus interface and must stay as the other side exports them. Commands
// that do not go over the bus give an empty name.
QString Methode(Aufruf::Befehl befehl)
{
    switch (befehl) {
    case Aufruf::Befehl::Status:
        return QStringLiteral("Status");
    case Aufruf::Befehl::Lesen:
        return QStringLiteral("Lesen");
    case Aufruf::Befehl::Gebuehren:
        return QStringLiteral("Gebuehren");
    case Aufruf::Befehl::Sichern:
        return QStringLiteral("Sichern");
    case Aufruf::Befehl::Einspielen:
        return QStringLiteral("Einspielen");
    case Aufruf::Befehl::Kurzwahlen:
        return QStringLiteral("Kurzwahlen");
    case Aufruf::Befehl::Keiner:
    case Aufruf::Befehl::Anrufe:
    case Aufruf::Befehl::Bericht:
    case Aufruf::Befehl::Aufzeichnen:
        break;
    }
    return {};
}

// Structured values arrive as a QDBusArgument still to be unpacked, which a plain QVariant
// conversion would not do. Types of our own must be registered first, see TypenAnmelden below.
template <typename T>
T Wert(const QVariant& wert)
{
    return qdbus_cast<T>(wert);
}

// Reads the values by position; one that is missing from the reply becomes a default value instead
// of an access past the end. Sichern and Einspielen return no data and so print nothing.
QByteArray Ausgabe(const Aufruf& aufruf, const QVariantList& werte)
{
    switch (aufruf.befehl) {
    case Aufruf::Befehl::Status:
        return Formate::Status(aufruf.format, DBusWerte::StatusAusDBus(Wert<QVariantMap>(werte.value(0))));
    case Aufruf::Befehl::Lesen:
        return Formate::Uebersicht(aufruf.format, DBusWerte::UebersichtAusDBus(Wert<QVariantMap>(werte.value(0))));
    case Aufruf::Befehl::Gebuehren: {
        GebuehrenStand stand;
        stand.nebenstellen = Wert<QList<GebuehrenEintrag>>(werte.value(0));
        stand.summeEinheiten = werte.value(1).toInt();
        stand.summeKosten = werte.value(2).toDouble();
        return Formate::Gebuehren(aufruf.format, stand);
    }
    case Aufruf::Befehl::Kurzwahlen:
        return Formate::Kurzwahlen(aufruf.format, Wert<QList<KurzwahlZeile>>(werte.value(0)));
    default:
        return {};
    }
}

} // namespace

// Has to come before the first use of QDBusConnection::sessionBus(), since Qt takes the address
// from the environment when it connects. A variable already set is left as it is.
bool SitzungsbusVorhanden()
{
    const QString adresse = SitzungsbusAdresse(SitzungsbusUmgebungLesen());
    if (adresse.isEmpty())
        return false;
    // Qt's session bus is the one the environment names; from cron it names none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.toLocal8Bit());
    return true;
}

// The order of the list matters: ErsterDienst takes the front entry, so the window goes before the
// recorder. When just the recorder runs, its name is the front one.
QStringList EigeneDienste(QDBusConnection& bus)
{
    QStringList namen;
    if (!bus.isConnected())
        return namen;
    const QString fenster = GebuehrenVeroeffentlichung::DienstnameFuer(ProgrammPfade::ProgrammDatei());
    for (const QString& name : {fenster, DBusWerte::AufzeichnungsName(fenster)})
        if (EigenerName(bus, name))
            namen.append(name);
    return namen;
}

// The window's name, or the recorder's when only that runs; none without a bus.
std::optional<QString> ErsterDienst(QDBusConnection& bus)
{
    const QStringList dienste = EigeneDienste(bus);
    if (dienste.isEmpty())
        return std::nullopt;
    return dienste.front();
}

// The flag is taken from the answer to Status. An error reply gives no value either, just like a
// program that does not run.
std::optional<bool> PasswortImFenster()
{
    if (!SitzungsbusVorhanden())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const std::optional<QString> dienst = ErsterDienst(bus);
    if (!dienst)
        return std::nullopt;
    const QDBusMessage antwort = bus.call(QDBusMessage::createMethodCall(
        *dienst, DBusWerte::Objektpfad, DBusWerte::Schnittstelle, QStringLiteral("Status")));
    if (antwort.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return DBusWerte::StatusAusDBus(Wert<QVariantMap>(antwort.arguments().value(0))).passwort;
}

// From the call onwards each path returns an exit code. A request that failed or timed out is
// therefore not repeated headless, although the other side may have begun it.
std::optional<int> UeberDBusAusfuehren(const Aufruf& aufruf, const QString& passwort)
{
    if (!SitzungsbusVorhanden())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const std::optional<QString> dienst = ErsterDienst(bus);
    if (!dienst)
        return std::nullopt;
    // Without the registration the lists in the reply could not be unpacked in Ausgabe.
    DBusWerte::TypenAnmelden();
    QDBusMessage anfrage =
        QDBusMessage::createMethodCall(*dienst, DBusWerte::Objektpfad, DBusWerte::Schnittstelle, Methode(aufruf.befehl));
    // The window (or the recorder) writes and reads the file for its caller; it does not
    // share our directory.
    const QString datei = QFileInfo(aufruf.datei).absoluteFilePath();
    // Only these two methods take arguments, and their order is fixed: the path first, then the
    // password.
    if (aufruf.befehl == Aufruf::Befehl::Sichern)
        anfrage << datei;
    else if (aufruf.befehl == Aufruf::Befehl::Einspielen)
        anfrage << datei << passwort;
    // Blocks this process until the answer is there. The usual D-Bus limit of about 25 seconds
    // would give up while the device is still being read.
    const QDBusMessage antwort = bus.call(anfrage, QDBus::Block, AntwortFristMs);
    if (antwort.type() != QDBusMessage::ReplyMessage)
        return Konsole::Ende(DBusWerte::EndeAusFehler(QDBusError(antwort)));
    Konsole::Daten(Ausgabe(aufruf, antwort.arguments()));
    return 0;
}
