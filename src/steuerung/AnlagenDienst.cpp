/*
 * Serves the telephone system's functions on D-Bus to programs of the same user. A request that
 * needs the device is checked first and then queued as a job in t_.auftraege, while the method
 * itself returns at once with a placeholder. When the job ends, its callback hands the outcome to
 * the function made by Verzoegern, which sends either the values or a D-Bus error. Status needs no
 * job and answers directly, and call events go out as signals without any request.
 */
#include "AnlagenDienst.h"

#include "Anlagenauftraege.h"

#include "model/KonfigurationsPruefung.h"
#include "resources/Meldungen.h"
#include "model/KonfigurationsDatei.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>

#include <unistd.h>

// The adaptor becomes a child of objekt, which deletes it, so it has to be created on the heap.
// QtDBus can marshal custom types such as the charge and speed-dial lists only after they are
// registered, hence the registration before any call arrives.
AnlagenDienst::AnlagenDienst(QObject& objekt, Teile teile, QDBusConnection bus)
    : QDBusAbstractAdaptor(&objekt), t_(std::move(teile)), bus_(std::move(bus))
{
    DBusWerte::TypenAnmelden();
}

void AnlagenDienst::AnrufBeginnMelden(const Anrufereignis& a)
{
    emit AnrufBegonnen(DBusWerte::Zeitpunkt(a.beginn), a.nebenstelle, a.rufnummer, a.name, a.zielart, a.warnung);
}

// The first six arguments repeat those of AnrufBegonnen in the same order; units, cost and seconds
// follow.
void AnlagenDienst::AnrufEndeMelden(const Anrufereignis& a)
{
    emit AnrufBeendet(DBusWerte::Zeitpunkt(a.beginn), a.nebenstelle, a.rufnummer, a.name, a.zielart, a.warnung,
                      a.einheiten, a.kosten, a.dauerSekunden);
}

// Asks the bus for the user id behind the sender's connection and compares it with this process's
// own. A failed lookup, for instance because the caller has already left the bus, counts as a
// refusal.
bool AnlagenDienst::AufruferPruefen(const QDBusMessage& anfrage)
{
    const QDBusReply<uint> uid = bus_.interface()->serviceUid(anfrage.service());
    if (uid.isValid() && uid.value() == uint(getuid()))
        return true;
    bus_.send(anfrage.createErrorReply(QDBusError::AccessDenied,
                                       QStringLiteral("Nur Programme desselben Benutzers dürfen die Anlage steuern")));
    return false;
}

void AnlagenDienst::Fehler(const QDBusMessage& anfrage, const Auftragsende& ende)
{
    bus_.send(anfrage.createErrorReply(DBusWerte::FehlerName(ende.ausgang), ende.meldung));
}

// Marks the request as delayed, so QtDBus ignores what the method returns. The returned function
// keeps its own copy of the request but also this, so it must not run after the service is gone.
AnlagenDienst::Antwort AnlagenDienst::Verzoegern(const QDBusMessage& anfrage)
{
    anfrage.setDelayedReply(true);
    return [this, anfrage](const Auftragsende& ende, const QVariantList& werte) {
        if (!ende.Erfolg())
            return Fehler(anfrage, ende);
        bus_.send(anfrage.createReply(werte));
    };
}

QVariantMap AnlagenDienst::Status(const QDBusMessage& anfrage)
{
    if (!AufruferPruefen(anfrage))
        return {};
    return DBusWerte::StatusNachDBus(t_.status());
}

QVariantMap AnlagenDienst::Lesen(const QDBusMessage& anfrage)
{
    if (!AufruferPruefen(anfrage))
        return {};
    t_.auftraege.Lesen([this, antwort = Verzoegern(anfrage)](const Auftragsende& ende) {
        antwort(ende, ende.Erfolg() ? QVariantList{DBusWerte::UebersichtNachDBus(t_.uebersicht())} : QVariantList{});
    });
    return {};
}

QList<GebuehrenEintrag> AnlagenDienst::Gebuehren(const QDBusMessage& anfrage, int& summeEinheiten,
                                                 double& summeKosten)
{
    // These references end with the method, so the callback cannot fill them; the real sums travel
    // in the delayed reply.
    summeEinheiten = 0;
    summeKosten = 0.0;
    if (!AufruferPruefen(anfrage))
        return {};
    t_.auftraege.Lesen([this, antwort = Verzoegern(anfrage)](const Auftragsende& ende) {
        if (!ende.Erfolg())
            return antwort(ende, {});
        const GebuehrenStand stand = t_.gebuehren();
        // The order is the D-Bus signature: return value first, then the output parameters as
        // declared.
        antwort(ende, {QVariant::fromValue(stand.nebenstellen), stand.summeEinheiten, stand.summeKosten});
    });
    return {};
}

void AnlagenDienst::Sichern(const QString& pfad, const QDBusMessage& anfrage)
{
    if (!AufruferPruefen(anfrage))
        return;
    // A relative path would be resolved against this process's working directory, not the
    // caller's.
    if (!QFileInfo(pfad).isAbsolute())
        return Fehler(anfrage, {Ausgang::FalscherAufruf, QStringLiteral("Der Pfad muß absolut sein: %1").arg(pfad)});
    t_.auftraege.Lesen([this, pfad, antwort = Verzoegern(anfrage)](const Auftragsende& ende) {
        if (!ende.Erfolg())
            return antwort(ende, {});
        const SpeicherErgebnis gesichert = t_.sichern(pfad);
        antwort(gesichert.erfolgreich ? Auftragsende{} : Auftragsende{Ausgang::KeineAntwort, gesichert.fehlerText}, {});
    });
}

bool AnlagenDienst::PasswortPruefen(const QString& passwort, const QDBusMessage& anfrage)
{
    if (!t_.passwortGesetzt())
        return true;
    const std::optional<Auftragsende> abgelehnt = sperre_.Pruefen([this, &passwort] { return t_.passwortPasst(passwort); });
    if (abgelehnt)
        Fehler(anfrage, *abgelehnt);
    return !abgelehnt;
}

void AnlagenDienst::Einspielen(const QString& pfad, const QString& passwort, const QDBusMessage& anfrage)
{
    if (!AufruferPruefen(anfrage))
        return;
    if (!QFileInfo(pfad).isAbsolute())
        return Fehler(anfrage, {Ausgang::FalscherAufruf, QStringLiteral("Der Pfad muß absolut sein: %1").arg(pfad)});
    // Read now, without blocking, and refused before anything is queued or changed; the
    // job takes these bytes, not whatever the file holds when it starts.
    const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(pfad);
    if (!inhalt.Gelesen())
        return Fehler(anfrage, {Ausgang::KeineAntwort, inhalt.Fehler()});
    // A device known to be another is refused at once; while the first read still runs the
    // job, queued behind it, decides.
    if (const Anlagenkennung anlage = t_.anlage(); anlage.Bekannt())
        if (const QString abgelehnt = AnlagePruefen(inhalt.bytes, anlage); !abgelehnt.isEmpty())
            return Fehler(anfrage, {Ausgang::KeineAntwort, Meldung(MeldungKonfigurationAbgelehnt, abgelehnt)});
    // Checked last, so a relative path, an unreadable file or a known wrong device is refused
    // without reaching sperre_.
    if (!PasswortPruefen(passwort, anfrage))
        return;
    t_.auftraege.Einspielen(inhalt.bytes, t_.uebernehmen,
                            [antwort = Verzoegern(anfrage)](const Auftragsende& ende) { antwort(ende, {}); });
}

QList<KurzwahlZeile> AnlagenDienst::Kurzwahlen(const QDBusMessage& anfrage)
{
    if (!AufruferPruefen(anfrage))
        return {};
    t_.auftraege.Kurzwahlen([this, antwort = Verzoegern(anfrage)](const Auftragsende& ende, QList<KurzwahlZeile> zeilen) {
        // The job's rows get their names here, looked up by number when the job ends.
        for (KurzwahlZeile& z : zeilen)
            z.bezeichnung = t_.kurzwahlName(z.nr);
        antwort(ende, ende.Erfolg() ? QVariantList{QVariant::fromValue(zeilen)} : QVariantList{});
    });
    return {};
}
