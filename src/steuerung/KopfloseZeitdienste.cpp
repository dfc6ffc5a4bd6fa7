#include "KopfloseZeitdienste.h"

#include "KopfloseAnlage.h"

#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "model/KonfigurationsDatei.h"
#include "model/Nebenstellen.h"
#include "resources/Meldungen.h"
#include "settings/PasswortSpeicher.h"
#include "zeitplan/Uhr.h"

#include <QStringList>

KopfloseZeitdienste::KopfloseZeitdienste(KopfloseAnlage& anlage, std::function<bool()> bereit, QObject* parent)
    : QObject(parent), anlage_(anlage), bereit_(std::move(bereit)), uhr_(std::make_unique<SystemUhr>()),
      wecker_({anlage.Fuehrung(), anlage.Senden(), anzeige_, [this] { return weckauftraege_; }, bereit_})
{
    connect(&wecker_, &Weckdienst::klingelt, this, [this](const QList<int>& nebenstellen) {
        QStringList namen;
        for (int nebenstelle : nebenstellen)
            namen.append(QString::number(nebenstelle));
        emit ereignis(Ereignis::Meldung(Ereignis::Art::Alarm,
                                        QStringLiteral("Nebenstelle %1 klingelt").arg(namen.join(QStringLiteral(", ")))));
    });
    // After the answer watch, as the window's tick runs its steps.
    connect(&anlage_.Takt(), &QTimer::timeout, this, &KopfloseZeitdienste::Sekunde);
    Lesen();
}

KopfloseZeitdienste::~KopfloseZeitdienste() = default;

void KopfloseZeitdienste::Lesen()
{
    const Einstellungen einstellungen(Einstellungen::IniDateinameBestimmen());
    wecker_.FreischaltcodeSetzen(einstellungen.Freischaltcode());
    for (std::size_t i = 0; i < weckauftraege_.size(); ++i)
        weckauftraege_[i] = einstellungen.Wecken(ErsteNebenstelle + int(i));
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Zeitpunkt zeile = einstellungen.ZeitpunktLesen(int(i) + 1);
        zeilen_[i] = {zeile.Zeit, zeile.Datei, zeile.MoFr, zeile.SaSo};
    }
}

void KopfloseZeitdienste::Sekunde()
{
    const QDateTime jetzt = uhr_->Jetzt();
    // Minutes that pass while the window holds the line are its own to act on.
    const QList<QDateTime> minuten = minuten_.Neue(jetzt);
    // The ringing of the same minute goes first, as in the window, whose row waits for its
    // password prompt out of the tick.
    wecker_.Sekunde(jetzt, minuten);
    if (bereit_())
        for (const QDateTime& minute : minuten)
            if (const QString datei = FaelligeDatei(zeilen_, minute); !datei.isEmpty())
                Uebertragen(datei);
}

void KopfloseZeitdienste::Uebertragen(const QString& datei)
{
    if (PasswortSpeicher().IstGesetzt()) {
        const QString text = Meldung(MeldungZeitsteuerungOhnePasswort, datei);
        anlage_.Fuehrung().Anschluss().Vermerken(text);
        return Melden(text);
    }
    // Read now, as the window reads it when its row falls due; the job takes these bytes.
    const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(datei);
    if (!inhalt.Gelesen())
        return Melden(QStringLiteral("%1 nicht übertragen: %2").arg(datei, inhalt.Fehler()));
    anlage_.Auftraege().Einspielen(
        inhalt.bytes,
        [this](const KonfigurationsAbbild::Bytes& bytes) { KonfigurationUebernehmen(bytes, anlage_.Abbild()); },
        [this, datei](const Auftragsende& ende) {
            Melden(ende.Erfolg() ? QStringLiteral("%1 übertragen").arg(datei)
                                 : QStringLiteral("%1 nicht übertragen: %2").arg(datei, ende.meldung));
        });
}

void KopfloseZeitdienste::Melden(const QString& text)
{
    // The line says "Zeitsteuerung:" itself.
    static const QString vorsatz = QStringLiteral("Zeitsteuerung: ");
    emit ereignis(Ereignis::Meldung(Ereignis::Art::Zeitsteuerung, text.startsWith(vorsatz) ? text.mid(vorsatz.size()) : text));
}
