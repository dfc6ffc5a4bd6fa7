/*
 * Runs the recorder until it is told to stop, printing its events and reporting its state to
 * systemd. Aufzeichnen offers the recorder on the session bus where there is one, connects its
 * signals and only then starts it. Busobjekt translates between the two sides: requests from the
 * bus become calls on the recorder, and recorded calls become signals on the bus. Stopping goes
 * through the recorder as well, which reports when it has finished.
 */
#include "AufzeichnenLauf.h"

#include "DBusLauf.h"
#include "Konsole.h"

#include "charges/GebuehrenVeroeffentlichung.h"
#include "model/KonfigurationsDatei.h"
#include "settings/PasswortSpeicher.h"
#include "settings/ProgrammPfade.h"
#include "steuerung/AnlagenDienst.h"
#include "steuerung/Aufzeichner.h"
#include "steuerung/AufzeichnungsDienst.h"
#include "steuerung/DBusWerte.h"
#include "steuerung/EndeSignale.h"
#include "steuerung/GebuehrenLauf.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <systemd/sd-daemon.h>

#include <memory>
#include <optional>

namespace {

// The recorder's object on the session bus: the same interface as the window's, as jobs
// on the recorder's line.
class Busobjekt
{
public:
    // The functions handed over here keep references to the recorder and to this object, so the
    // recorder must live longer than the Busobjekt. They are matched by position, and their order
    // has to follow the fields of Teile.
    Busobjekt(Aufzeichner& aufzeichner, QDBusConnection bus) : bus_(std::move(bus))
    {
        KopfloseAnlage& anlage = aufzeichner.Anlage();
        const Einstellungen& einstellungen = anlage.Einstellung();
        dienst_ = new AnlagenDienst(objekt_, AnlagenDienst::Teile{
            anlage.Auftraege(),
            [this, &anlage, &aufzeichner] {
                // The device status does not decide these two fields; they are filled in from the
                // running recording and the password store.
                AnlagenStatus s = anlage.Status();
                s.diagnose = aufzeichner.Aufnahme().Aktiv();
                s.passwort = passwort_.IstGesetzt();
                return s;
            },
            [&anlage, &einstellungen] { return UebersichtErmitteln(anlage.Abbild(), einstellungen); },
            [&anlage, &einstellungen] { return GebuehrenBerechnen(anlage.Abbild(), einstellungen); },
            [&einstellungen](int nummer) { return einstellungen.KurzwahlName(nummer); },
            [&anlage](const QString& pfad) { return KonfigurationsDateiSpeichern(pfad, anlage.Abbild()); },
            [&anlage](const KonfigurationsAbbild::Bytes& bytes) { KonfigurationUebernehmen(bytes, anlage.Abbild()); },
            [&anlage] { return anlage.Abbild().GeleseneAnlage(); },
            [this] { return passwort_.IstGesetzt(); },
            [this](const QString& eingabe) { return passwort_.Passt(eingabe); }}, bus_);
        // No pointer is kept, as nothing here calls this service again.
        new AufzeichnungsDienst(objekt_, AufzeichnungsDienst::Teile{
            [&aufzeichner](std::function<void()> fertig) { aufzeichner.Abgeben(std::move(fertig)); },
            [&aufzeichner] { aufzeichner.Zuruecknehmen(); }}, bus_);
        // With dienst_ as the context object the connections end together with it, so neither
        // function can run on a deleted service. The leading number of both signals is not used.
        Aufzeichnung& aufnahme = aufzeichner.Aufnahme();
        QObject::connect(&aufnahme, &Aufzeichnung::anrufBegonnen, dienst_,
                         [this](int, const Anrufereignis& anruf) { dienst_->AnrufBeginnMelden(anruf); });
        QObject::connect(&aufnahme, &Aufzeichnung::anrufBeendet, dienst_,
                         [this](int, const Anrufereignis& anruf) { dienst_->AnrufEndeMelden(anruf); });
    }

    // The reason when the object or the name cannot be had; empty on success.
    QString Anmelden()
    {
        // The object is registered before the name: a client that sees the name appear can call at
        // once and finds the object there. A name that cannot be had is taken as a sign of a
        // second recorder.
        const QString name = DBusWerte::AufzeichnungsName(
            GebuehrenVeroeffentlichung::DienstnameFuer(ProgrammPfade::ProgrammDatei()));
        if (!bus_.registerObject(DBusWerte::Objektpfad, &objekt_, QDBusConnection::ExportAdaptors))
            return QStringLiteral("Objekt %1 nicht anmeldbar").arg(DBusWerte::Objektpfad);
        if (!bus_.registerService(name))
            return QStringLiteral("winquarnctl aufzeichnen läuft schon (%1 ist auf dem Sitzungsbus vergeben)").arg(name);
        return {};
    }

private:
    QDBusConnection bus_;
    QObject objekt_;
    PasswortSpeicher passwort_;
    AnlagenDienst* dienst_ = nullptr; // a child of objekt_
};

} // namespace

int Aufzeichnen(const Aufruf& aufruf)
{
    // Declared before busobjekt and therefore destroyed after it, as the functions in there refer
    // to the recorder.
    Aufzeichner aufzeichner;
    std::unique_ptr<Busobjekt> busobjekt;
    // Without a session bus the pointer stays empty and the recording runs all the same, just not
    // reachable for other programs.
    if (SitzungsbusVorhanden()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            busobjekt = std::make_unique<Busobjekt>(aufzeichner, bus);
            // Ends the run before Starten, so that a second recorder does not begin work beside
            // the first.
            if (const QString fehler = busobjekt->Anmelden(); !fehler.isEmpty())
                return Konsole::Ende({Ausgang::Schnittstelle, fehler});
        }
    }

    const bool json = aufruf.format == Aufruf::Format::Json;
    // One event gives one output; errors and the ready state also become the status line of the
    // service.
    QObject::connect(&aufzeichner, &Aufzeichner::ereignis, &aufzeichner, [json](const Ereignis& e) {
        Konsole::Daten(json ? EreignisJson(e) : EreignisZeile(e));
        // What "systemctl --user status" shows: waiting for the port, or recording.
        if (e.art == Ereignis::Art::Fehler || e.art == Ereignis::Art::Bereit)
            sd_notify(0, QByteArray("STATUS=" + e.text.toUtf8()).constData());
    });
    // Without a notification service the alert still reaches the journal.
    QObject::connect(&aufzeichner.Aufnahme().Meldung(), &Desktopmeldung::nichtZugestellt, &aufzeichner,
                     [](const QString& zusammenfassung, const QString& text) {
                         Konsole::Meldung(QStringLiteral("%1: %2").arg(zusammenfassung, text));
                     });
    // Tells a unit of type notify that the start is complete. Outside systemd, without
    // NOTIFY_SOCKET, sd_notify does nothing, so the same code runs in a shell.
    QObject::connect(&aufzeichner, &Aufzeichner::bereit, &aufzeichner, [] { sd_notify(0, "READY=1"); });
    QObject::connect(&aufzeichner, &Aufzeichner::beendet, &aufzeichner, [] { QCoreApplication::exit(0); });

    EndeSignale signale;
    // A signal to end does not leave the loop directly. Beenden lets the recorder finish first,
    // and its signal beendet then leads to exit code 0.
    QObject::connect(&signale, &EndeSignale::beenden, &aufzeichner, [&aufzeichner] {
        sd_notify(0, "STOPPING=1");
        aufzeichner.Beenden();
    });
    // Comes after the connections, because an event sent during the start would otherwise reach
    // nobody.
    aufzeichner.Starten();
    return QCoreApplication::exec();
}
