/*
 * Prints calls while they happen, fed by signals of the window or the recorder on the session bus.
 * AnrufenFolgen checks that one of them runs, creates the listener and enters the event loop,
 * without which no signal would arrive. The map of present owners ties the parts together:
 * BesitzerGewechselt keeps it up to date, Empfangen accepts signals by it, and once it names
 * nobody the loop ends.
 */
#include "Folgen.h"

#include "DBusLauf.h"
#include "Konsole.h"

#include "charges/GebuehrenVeroeffentlichung.h"
#include "settings/ProgrammPfade.h"
#include "steuerung/DBusWerte.h"
#include "steuerung/Ereignis.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include <algorithm>

#include <unistd.h>

namespace {

// Listens to the calls of whichever of the two programs runs: a signal counts only from
// the present owner of one of their names, so that nothing else on the bus can feed in
// calls of its own.
class Zuhoerer : public QObject
{
    Q_OBJECT

public:
    Zuhoerer(QDBusConnection bus, const Aufruf& aufruf) : bus_(std::move(bus)), aufruf_(aufruf)
    {
        const QStringList namen = EigeneDienste(bus_);
        // The unique connection name is stored, such as ":1.42", because that is what a received
        // signal carries as its sender.
        for (const QString& name : namen)
            besitzer_[name] = bus_.interface()->serviceOwner(name).value();
        waechter_.setConnection(bus_);
        waechter_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
        // Both names are watched, also the one that is free now, so that a program started later
        // is heard as well.
        for (const QString& name : AlleNamen())
            waechter_.addWatchedService(name);
        connect(&waechter_, &QDBusServiceWatcher::serviceOwnerChanged, this, &Zuhoerer::BesitzerGewechselt);
        // The empty service name subscribes to any sender; the choice is made in Empfangen. This
        // form of connect finds the slot by its text, so a renamed slot would fail only at run
        // time.
        for (const char* signal : {"AnrufBegonnen", "AnrufBeendet"})
            bus_.connect(QString(), DBusWerte::Objektpfad, DBusWerte::Schnittstelle, QString::fromLatin1(signal), this,
                         SLOT(Empfangen(QDBusMessage)));
    }

    // A program that has gone keeps its entry with an empty owner, so the size of the map says
    // nothing.
    bool JemandDa() const
    {
        return std::any_of(besitzer_.begin(), besitzer_.end(), [](const QString& b) { return !b.isEmpty(); });
    }

private slots:
    void Empfangen(const QDBusMessage& signal)
    {
        if (!std::any_of(besitzer_.begin(), besitzer_.end(), [&](const QString& b) { return b == signal.service(); }))
            return;
        // Arguments that do not make up a call are dropped without a message.
        const std::optional<Anrufereignis> anruf = DBusWerte::AnrufAusDBus(signal.arguments());
        if (!anruf)
            return;
        // An empty list means every extension. With 11 and 12 asked for, a call of 13 is passed
        // over.
        const std::vector<int>& nur = aufruf_.nebenstellen;
        if (!nur.empty() && std::find(nur.begin(), nur.end(), anruf->nebenstelle) == nur.end())
            return;
        const Ereignis e = Ereignis::Anruf(
            signal.member() == QLatin1String("AnrufBeendet") ? Ereignis::Art::AnrufEnde : Ereignis::Art::AnrufBeginn, *anruf);
        Konsole::Daten(aufruf_.format == Aufruf::Format::Json ? EreignisJson(e) : EreignisZeile(e));
    }

    // Called when a name is taken, handed over or given up; neu is empty in the last case. If the
    // window closes while the recorder runs on, only the window's entry is emptied and the
    // listening continues.
    void BesitzerGewechselt(const QString& name, const QString&, const QString& neu)
    {
        // A name taken by a program of another user would feed in calls of its own.
        const QDBusReply<uint> uid = bus_.interface()->serviceUid(name);
        besitzer_[name] = neu.isEmpty() || !uid.isValid() || uid.value() != uint(getuid()) ? QString() : neu;
        if (!JemandDa()) {
            Konsole::Meldung(QStringLiteral("WinQuarn und winquarnctl aufzeichnen laufen nicht mehr"));
            QCoreApplication::exit(int(Ausgang::Schnittstelle));
        }
    }

private:
    QStringList AlleNamen() const
    {
        const QString fenster = GebuehrenVeroeffentlichung::DienstnameFuer(ProgrammPfade::ProgrammDatei());
        return {fenster, DBusWerte::AufzeichnungsName(fenster)};
    }

    QDBusConnection bus_;
    // Only a reference: the command line must outlive the listener.
    const Aufruf& aufruf_;
    QDBusServiceWatcher waechter_;
    // Bus name to the unique name of its owner, empty when it has none or belongs to another user.
    QMap<QString, QString> besitzer_;
};

} // namespace

int AnrufenFolgen(const Aufruf& aufruf)
{
    const Auftragsende keiner{Ausgang::Schnittstelle, QStringLiteral("Weder WinQuarn noch winquarnctl aufzeichnen läuft")};
    if (!SitzungsbusVorhanden())
        return Konsole::Ende(keiner);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Checked before the loop starts: with neither name taken no change of owner would be
    // reported, and the loop would wait without end.
    if (EigeneDienste(bus).isEmpty())
        return Konsole::Ende(keiner);
    Zuhoerer zuhoerer(bus, aufruf);
    return QCoreApplication::exec();
}

#include "Folgen.moc"
