#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's ser2net on loopback, carrying one serial device (the simulator's pty) on two
// accepters: raw TCP and Telnet with RFC 2217. Its configuration is generated for each
// test; it listens on 127.0.0.1 only. Stopped when the object goes.
class Ser2netProzess
{
public:
    // The device as ser2net opens it on a connection; the RFC 2217 accepter starts it
    // at rfc2217Vorgabe ("1200e72"), so that a client that sets the line shows.
    explicit Ser2netProzess(QString geraet, QString rfc2217Vorgabe = QStringLiteral("9600n81"));
    ~Ser2netProzess();
    Ser2netProzess(const Ser2netProzess&) = delete;
    Ser2netProzess& operator=(const Ser2netProzess&) = delete;

    // The program, or empty where it is not installed.
    static QString Programm();

    // Starts it and waits until both ports take connections. Again after stoppen: the
    // same ports.
    bool starten(int wartezeitMs = 5000);
    void stoppen();

    QString rohWert() const;     // tcp://127.0.0.1:PORT
    QString rfc2217Wert() const; // rfc2217://127.0.0.1:PORT
    QString ausgabe();

private:
    QString geraet_;
    QString vorgabe_;
    QTemporaryDir verzeichnis_;
    QProcess prozess_;
    quint16 rohPort_ = 0;
    quint16 rfc2217Port_ = 0;
    QString ausgabe_;
};
