#pragma once

#include "Anlagendaten.h"
#include "DBusWerte.h"
#include "SperrDatei.h"

#include "charges/Anrufereignis.h"
#include "model/KonfigurationsAbbild.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <functional>

class Anlagenauftraege;
struct SpeicherErgebnis;

// The telephone system on the session bus, beside the published charges on /WinQuarn:
// every method but Status is a job on the line's queue and is answered when it ends, so
// that the window shows it as its own. Only callers of the same user are served; paths are
// the caller's files, read or written as the caller would.
class AnlagenDienst : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.mervold.WinQuarn.Anlage")

public:
    struct Teile
    {
        Anlagenauftraege& auftraege;
        std::function<AnlagenStatus()> status;
        std::function<AnlagenUebersicht()> uebersicht;
        // The charges of the pass the read has just made.
        std::function<GebuehrenStand()> gebuehren;
        std::function<QString(int nummer)> kurzwahlName; // 301..360
        std::function<SpeicherErgebnis(const QString& pfad)> sichern;
        // Puts a configuration read and checked into the window's image and shows it.
        std::function<void(const KonfigurationsAbbild::Bytes&)> uebernehmen;
        // The device as the last complete read found it.
        std::function<Anlagenkennung()> anlage;
        std::function<bool()> passwortGesetzt;
        std::function<bool(const QString& eingabe)> passwortPasst;
    };

    // objekt: the object registered on /WinQuarn on bus, which the interface joins.
    AnlagenDienst(QObject& objekt, Teile teile, QDBusConnection bus = QDBusConnection::sessionBus());

    // A recorded call begins, or has been priced after its end: the signals below.
    void AnrufBeginnMelden(const Anrufereignis& anruf);
    void AnrufEndeMelden(const Anrufereignis& anruf);

    // The call itself follows the input arguments: its sender is checked, and the reply is
    // sent when the job ends. The bus shows the methods without it.
public slots:
    QVariantMap Status(const QDBusMessage& anfrage);
    QVariantMap Lesen(const QDBusMessage& anfrage);
    QList<GebuehrenEintrag> Gebuehren(const QDBusMessage& anfrage, int& summeEinheiten, double& summeKosten);
    void Sichern(const QString& pfad, const QDBusMessage& anfrage);
    void Einspielen(const QString& pfad, const QString& passwort, const QDBusMessage& anfrage);
    QList<KurzwahlZeile> Kurzwahlen(const QDBusMessage& anfrage);

signals:
    // The calls live, with the fields and names of winquarnctl's JSON events; zeit is the
    // call's beginning (yyyy-MM-ddTHH:mm:ss, local time), which identifies it in both.
    void AnrufBegonnen(const QString& zeit, int nebenstelle, const QString& rufnummer, const QString& name,
                       const QString& zielart, const QString& warnung);
    void AnrufBeendet(const QString& zeit, int nebenstelle, const QString& rufnummer, const QString& name,
                      const QString& zielart, const QString& warnung, int einheiten, double kosten, int dauer_s);

private:
    using Antwort = std::function<void(const Auftragsende&, const QVariantList&)>;
    // False, with the error sent, for a caller of another user.
    bool AufruferPruefen(const QDBusMessage& anfrage);
    // Takes the reply out of the method call; the job's end sends it.
    Antwort Verzoegern(const QDBusMessage& anfrage);
    void Fehler(const QDBusMessage& anfrage, const Auftragsende& ende);
    bool PasswortPruefen(const QString& passwort, const QDBusMessage& anfrage);

    Teile t_;
    QDBusConnection bus_;
    // Shared with every run of winquarnctl of this user.
    SperrDatei sperre_;
};
