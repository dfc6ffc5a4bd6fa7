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
    enum class Oeffnungsfehler { Keiner, Fehlt, KeineBerechtigung, Belegt, Anderer };

    using QObject::QObject;

    // Opens the device exclusively under the user-visible name ("COM1".."COM4").
    // The name is kept even when opening fails, so that reports can quote it.
    // On failure FehlerText() says why. A line that is already open is not reopened.
    virtual bool Oeffnen(const QString& portName, const QString& geraetePfad) = 0;
    // Discards whatever is still pending in either direction; harmless when not open.
    virtual void Schliessen() = 0;
    virtual bool IstOffen() const = 0;
    // Hands the bytes over and returns at once, without waiting for them to leave.
    virtual SchreibErgebnis Schreiben(const QByteArray& daten) = 0;
    virtual QString PortName() const = 0;
    virtual QString FehlerText() const = 0;
    virtual Oeffnungsfehler OeffnenFehler() const { return Oeffnungsfehler::Anderer; }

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

private:
    QString protokollDatei_;
};
