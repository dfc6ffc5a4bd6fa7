#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One line of quarn-sim's log: "<ms since start> <kind> <text>", kind being "rx", "tx",
// "tx-lost", "msg" (a decoded message or event), "cmd", "start", "line", "stop".
struct SimLogZeile
{
    double ms = 0;
    QString art;
    QString text;
};

// A byte seen on the line by the simulator, with its time in ms since the simulator started.
struct SimByte
{
    double ms = 0;
    quint8 wert = 0;
};

// Runs quarn-sim for a test or benchmark: starts it on its own pty, talks to its stdin
// and reads its log. The simulator is stopped when the object goes.
class SimProzess
{
public:
    // Options as on the simulator's command line; --log is added by this class.
    explicit SimProzess(QStringList optionen = {});
    ~SimProzess();
    SimProzess(const SimProzess&) = delete;
    SimProzess& operator=(const SimProzess&) = delete;

    // Starts the simulator and waits for the pty path. False when it did not come up.
    bool starten(int wartezeitMs = 5000);
    // SIGTERM and wait; the simulator removes its --link on the way out.
    void stoppen();
    bool laeuft() const;
    // Waits for the simulator to end by itself (--vanish-at); false on time-out.
    bool warteAufEnde(int wartezeitMs = 5000);

    QString ptyPfad() const { return ptyPfad_; }
    QString logPfad() const;

    // Sends one command line ("call 21 0891 units 2") to the simulator's stdin.
    void befehl(const QString& zeile);

    QList<SimLogZeile> logZeilen() const;
    // The texts of the "msg" lines, in order, e.g. "read base", "write record 23", "diag on".
    QStringList meldungen() const;
    // Messages that contain the given text.
    QStringList meldungen(const QString& enthaelt) const;
    // Waits (processing events) until a "msg" line containing the text has appeared
    // anzahl times in all; false on time-out.
    bool warteAufMeldung(const QString& enthaelt, int wartezeitMs = 5000, int anzahl = 1) const;
    // The same for any kind of log line, e.g. ("line", "opened") once the program has the port open.
    bool warteAufLog(const QString& art, const QString& enthaelt, int wartezeitMs = 5000, int anzahl = 1) const;

    QList<SimByte> empfangeneBytes() const;
    QList<SimByte> gesendeteBytes() const;
    // CLOCK_REALTIME of the simulator's start in ms since the epoch (first log line), -1 if unknown.
    qint64 startEchtzeitMs() const;

    static QList<SimLogZeile> logLesen(const QString& pfad);

private:
    QList<SimByte> bytes(const QString& art) const;

    QStringList optionen_;
    QTemporaryDir verzeichnis_;
    QProcess prozess_;
    QString ptyPfad_;
};
