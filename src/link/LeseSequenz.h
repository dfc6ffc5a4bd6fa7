#pragma once

#include "Ablauf.h"
#include "Nachrichten.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class AntwortUeberwachung;
class KonfigurationsAbbild;
class Leitungsfuehrung;
class SequenzAnzeige;
class Uebertragung;

// The read sequence: fills the image in three steps (base block, terminal block, charge
// block), each requested once the one before has arrived. It reports each block as it is
// unpacked, so that the pages can show it at once.
class LeseSequenz : public QObject
{
    Q_OBJECT

public:
    // Registers its handlers with the line owner; requests go out through the sender.
    LeseSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung, KonfigurationsAbbild& abbild,
                SequenzAnzeige& anzeige, AntwortUeberwachung& antwort, QObject* parent = nullptr);

    // Starts a read (also over a running one, which begins anew). Does nothing while
    // another sequence holds the line: a request would land between its groups.
    void GrundkonfigurationAnfordern();
    void EndgeraetekonfigurationAnfordern();
    // Also a read of its own, after a call in diagnostic mode: false when the line is taken.
    // fuerAnruf: the charges a call's record waits for, which leave the progress bar alone.
    bool GebuehrenAnfordern(bool fuerAnruf = false);
    // A whole read runs, not only the charges of a call.
    bool LiestAlles() const { return ganz_; }

    // Asked before the retry after the first missed answer, as "Lesen" asks before every
    // read: a port whose device went away is opened anew, so that a device that came
    // back is read. False ends the read; the check has told the user why. A port that
    // connects anew (on the network) is waited for; a failed connection ends the read.
    void LeitungPruefenSetzen(std::function<bool()> pruefen) { leitungPruefen_ = std::move(pruefen); }

signals:
    // The base block has been unpacked; firmware number, port count and record length
    // are derived already.
    void grundkonfigurationGelesen();
    void endgeraetekonfigurationGelesen();
    // A genuine charge block has been unpacked into the image.
    void gebuehrenGelesen();
    // All three blocks have arrived.
    void lesenAbgeschlossen();
    // The read has ended without charges: an answer stayed out, or the charge block was
    // not one.
    void lesenAbgebrochen();

private:
    void Anfordern(int meldung, ProtokollZustand zustand, const Rahmen& befehl);
    void Beenden(int fortschritt = 0);
    void GrundkonfigurationEmpfangen(const QByteArray& block);
    void EndgeraetekonfigurationEmpfangen(const QByteArray& block);
    void GebuehrenEmpfangen(const QByteArray& block);
    Ablauf GebuehrenAbschliessen(QByteArray block);
    void AntwortAusgeblieben();
    void Wiederholen();
    void Entpacken(const QByteArray& block, std::size_t beginn, std::size_t groesse, int rohlaenge);

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    KonfigurationsAbbild& abbild_;
    SequenzAnzeige& anzeige_;
    AntwortUeberwachung& antwort_;
    std::function<bool()> leitungPruefen_;
    bool ganz_ = false;
    bool fuerAnruf_ = false;
    // The pause after the charge block, before the read ends.
    Ablauf nachlauf_;
};
