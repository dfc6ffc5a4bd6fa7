#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

// The program's end of the simulator's line, opened raw the way a serial port is.
class PtyKlient
{
public:
    explicit PtyKlient(const QString& pfad);
    ~PtyKlient();
    PtyKlient(const PtyKlient&) = delete;
    PtyKlient& operator=(const PtyKlient&) = delete;

    bool offen() const { return fd_ >= 0; }

    void schreiben(const QByteArray& bytes);
    // Two 4-byte frames 40 ms apart, as the program sends its two-frame commands.
    void zweiRahmen(const QByteArray& erster, const QByteArray& zweiter);
    // A message sent group by group with the program's pacing: 40 ms before each count
    // byte from firmware 2.00 on, below that 50 ms before every byte.
    void getaktetSenden(const QByteArray& nutzdaten, int firmwareNummer);

    struct Stueck
    {
        qint64 ms; // since the client was opened
        QByteArray daten;
    };
    // Reads until the line has been quiet for stilleMs after at least one byte, or
    // hoechstensMs have passed.
    QList<Stueck> lesenMitZeiten(int stilleMs = 150, int hoechstensMs = 3000);
    QByteArray lesen(int stilleMs = 150, int hoechstensMs = 3000);
    // True when the other side has gone (hang-up or end of file).
    bool aufgelegt(int wartezeitMs);

private:
    int fd_ = -1;
    QElapsedTimer uhr_;
};

// Packs a message into 4-byte groups as the link expects: count byte 3, or 0x80 + n last.
QByteArray gruppen(const QByteArray& nutzdaten);
// Drops the count byte of every group.
QByteArray entpacken(const QByteArray& roh);
// The count bytes of a raw answer.
QByteArray zaehlbytes(const QByteArray& roh);
