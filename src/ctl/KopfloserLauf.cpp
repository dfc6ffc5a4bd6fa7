/*
 * Carries out one command directly on the device, on a port this process opens itself.
 * KopflosAusfuehren waits for the port, then Lauf starts the job and stays in an event loop until
 * a callback calls Beenden, whose exit code becomes the result. Most of the work thus happens in
 * callbacks, and each of their paths has to end in Beenden exactly once, or the process would
 * hang.
 */
#include "KopfloserLauf.h"

#include "Formate.h"
#include "Konsole.h"

#include "resources/Meldungen.h"
#include "steuerung/GebuehrenLauf.h"
#include "steuerung/KopfloseAnlage.h"
#include "model/KonfigurationsDatei.h"

#include <QEventLoop>

#include <optional>

namespace {

// The commands that read first and then do something with the image.
class Lauf
{
public:
    Lauf(KopfloseAnlage& anlage, const Aufruf& aufruf) : anlage_(anlage), aufruf_(aufruf) {}

    // Status needs no job on the line and returns without entering the loop. The speed dials have
    // a job of their own; Lesen, Gebuehren and Sichern share the read and part again in Gelesen.
    int Ausfuehren()
    {
        switch (aufruf_.befehl) {
        case Aufruf::Befehl::Status:
            Konsole::Daten(Formate::Status(aufruf_.format, anlage_.Status()));
            return 0;
        case Aufruf::Befehl::Kurzwahlen:
            anlage_.Auftraege().Kurzwahlen([this](const Auftragsende& ende, const QList<KurzwahlZeile>& zeilen) {
                KurzwahlenAusgeben(ende, zeilen);
            });
            break;
        case Aufruf::Befehl::Einspielen:
            anlage_.Auftraege().Lesen([this](const Auftragsende& ende) { Einspielen(ende); });
            break;
        default:
            anlage_.Auftraege().Lesen([this](const Auftragsende& ende) { Gelesen(ende); });
            break;
        }
        return schleife_.exec();
    }

private:
    // Prints the message of a failure and leaves the loop with its exit code. An empty
    // Auftragsende, as in Beenden({}), stands for success.
    void Beenden(const Auftragsende& ende) { schleife_.exit(Konsole::Ende(ende)); }

    // Runs when the image has been read. After a failed read nothing is printed or saved, so no
    // half image passes for a result.
    void Gelesen(const Auftragsende& ende)
    {
        if (!ende.Erfolg())
            return Beenden(ende);
        switch (aufruf_.befehl) {
        case Aufruf::Befehl::Lesen: {
            Konsole::Daten(Formate::Uebersicht(aufruf_.format, UebersichtErmitteln(anlage_.Abbild(), anlage_.Einstellung())));
            break;
        }
        case Aufruf::Befehl::Gebuehren: {
            // The charges are printed before the statistics file is looked at: trouble with that
            // file adds a message but does not turn the run into a failure.
            GebuehrenLauf lauf(anlage_.Einstellung());
            Konsole::Daten(Formate::Gebuehren(aufruf_.format, lauf.Auswerten(anlage_.Abbild())));
            if (!lauf.StatistikFehler().isEmpty())
                Konsole::Meldung(Meldung(MeldungDateiOeffnenFehler, lauf.StatistikFehler()));
            break;
        }
        case Aufruf::Befehl::Sichern: {
            const SpeicherErgebnis gesichert = KonfigurationsDateiSpeichern(aufruf_.datei, anlage_.Abbild());
            if (!gesichert.erfolgreich)
                return Beenden({Ausgang::KeineAntwort, gesichert.fehlerText});
            break;
        }
        default:
            break;
        }
        Beenden({});
    }

    // The list is taken by value because the names are filled in here: they come from the
    // settings, looked up by the number of the speed dial.
    void KurzwahlenAusgeben(const Auftragsende& ende, QList<KurzwahlZeile> zeilen)
    {
        if (!ende.Erfolg())
            return Beenden(ende);
        for (KurzwahlZeile& z : zeilen)
            z.bezeichnung = anlage_.Einstellung().KurzwahlName(z.nr);
        Konsole::Daten(Formate::Kurzwahlen(aufruf_.format, zeilen));
        Beenden({});
    }

    // As "Aus Datei lesen" on a window that has read the device: the charge counters of
    // the image stay the device's.
    void Einspielen(const Auftragsende& gelesen)
    {
        if (!gelesen.Erfolg())
            return Beenden(gelesen);
        // A file that cannot be read ends the run before anything is sent to the device.
        const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(aufruf_.datei);
        if (!inhalt.Gelesen())
            return Beenden({Ausgang::KeineAntwort, inhalt.Fehler()});
        KonfigurationsAbbild& abbild = anlage_.Abbild();
        // The callbacks hold references to the image and to this object. Both stay valid, since
        // Ausfuehren does not return before Beenden has ended the loop.
        anlage_.Auftraege().Einspielen(
            inhalt.bytes, [&abbild](const KonfigurationsAbbild::Bytes& bytes) { KonfigurationUebernehmen(bytes, abbild); },
            [this](const Auftragsende& ende) { Beenden(ende); });
    }

    KopfloseAnlage& anlage_;
    const Aufruf& aufruf_;
    QEventLoop schleife_;
};

} // namespace

int KopflosAusfuehren(const Aufruf& aufruf)
{
    KopfloseAnlage anlage;
    // A port on the network is connected in the background; the client has nothing else
    // to do meanwhile.
    std::optional<Auftragsende> geoeffnet;
    QEventLoop verbinden;
    // The callback may come before Oeffnen returns. Then quit() meets a loop that is not running
    // and has no effect, so the loop is entered only while geoeffnet has no value; otherwise it
    // would never be left.
    anlage.Oeffnen([&](const Auftragsende& ende) {
        geoeffnet = ende;
        verbinden.quit();
    });
    if (!geoeffnet)
        verbinden.exec();
    if (!geoeffnet->Erfolg())
        return Konsole::Ende(*geoeffnet);
    return Lauf(anlage, aufruf).Ausfuehren();
}
