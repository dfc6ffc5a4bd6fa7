#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The line to the telephone system as the rest of the program sees it. The serial port
// and the in-memory line of the tests both implement it, so nothing above this level
// depends on which of them it talks to.
class Leitung : public QObject
{
    Q_OBJECT

public:
    // Result of handing bytes to the line. Only Fehler deserves a report: a closed line
    // swallows writes silently, and the missing answer shows up as a time-out instead.
    enum class SchreibErgebnis { Uebergeben, NichtOffen, Fehler };
    // Why the last opening failed, as far as the user can do something about it.
    enum class Oeffnungsfehler {
        Keiner, Fehlt, KeineBerechtigung, Belegt, Anderer,
        // A port on the network: the value is no address, the server refused the
        // connection or did not answer in time, the host name is unknown, the server took
        // the COM port option badly or not at all, or it ended the connection at once.
        AdresseUngueltig, Abgewiesen, Zeitueberschreitung, NameUnbekannt, OptionAbgelehnt,
        AushandlungFehlerhaft, EinstellungAbgelehnt, ServerBelegt, ServerBeendet,
    };

    using QObject::QObject;

    // Opens the device exclusively under the user-visible name ("COM1".."COM4").
    // The name is kept even when opening fails, so that reports can quote it.
    // On failure FehlerText() says why. A line that is already open is not reopened.
    // A line that needs time to open (a port on the network) returns true at once and
    // reports the end of the opening with oeffnungBeendet; it is Verbindet() meanwhile.
    virtual bool Oeffnen(const QString& portName, const QString& geraetePfad) = 0;
    // Discards whatever is still pending in either direction; harmless when not open.
    virtual void Schliessen() = 0;
    virtual bool IstOffen() const = 0;
    // An opening is under way: nothing may be sent before it has ended.
    virtual bool Verbindet() const { return false; }
    // Hands the bytes over and returns at once, without waiting for them to leave.
    virtual SchreibErgebnis Schreiben(const QByteArray& daten) = 0;
    virtual QString PortName() const = 0;
    virtual QString FehlerText() const = 0;
    virtual Oeffnungsfehler OeffnenFehler() const { return Oeffnungsfehler::Anderer; }
    // After Belegt: the running process whose lock file holds the device, 0 when unknown.
    virtual qint64 SperrenderProzess() const { return 0; }

    // Traffic log of the start option "DEBUG"; an empty path switches it off.
    // Takes effect at the next opening, which starts the file anew.
    void ProtokollDateiSetzen(const QString& pfad) { protokollDatei_ = pfad; }
    QString ProtokollDatei() const { return protokollDatei_; }
    // A line of the program's own in that log: something the user must be able to find
    // out afterwards (a scheduled transfer given up). A line without a log drops it.
    virtual void Vermerken(const QString& /*text*/) {}

signals:
    // One block: the bytes of one burst from the device, at most 2048 of them.
    void datenEmpfangen(const QByteArray& block);
    // An opening that took its time has ended: open, or failed as OeffnenFehler() says.
    void oeffnungBeendet(bool offen);
    // The open line went away by itself (the server ended the connection).
    void verloren();

private:
    QString protokollDatei_;
};
