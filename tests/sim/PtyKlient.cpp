/*
 * Opens the pty in raw mode, writes frames to it with or without pauses, and collects what arrives
 * until the line goes quiet. Reading and hang-up detection both rest on poll() over one
 * non-blocking descriptor, which the object owns and closes. The free functions convert between
 * payload and 4-byte groups.
 */
#include "PtyKlient.h"

#include "DateiSchreiben.h"

#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyKlient::PtyKlient(const QString& pfad)
{
    fd_ = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return;
    // Without raw mode the terminal layer could echo input back to the simulator and take the
    // count byte 0x03 for Ctrl-C.
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd_, TCSANOW, &t);
    uhr_.start();
}

PtyKlient::~PtyKlient()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void PtyKlient::schreiben(const QByteArray& bytes)
{
    AllesSchreiben(fd_, bytes);
}

void PtyKlient::zweiRahmen(const QByteArray& erster, const QByteArray& zweiter)
{
    schreiben(erster);
    QThread::msleep(40);
    schreiben(zweiter);
}

void PtyKlient::getaktetSenden(const QByteArray& nutzdaten, int firmwareNummer)
{
    const QByteArray roh = gruppen(nutzdaten);
    const bool alt = firmwareNummer < 200;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        // The pause comes before the byte, so the first group also keeps its distance from an
        // earlier message.
        if (i % 4 == 0)
            QThread::msleep(alt ? 50 : 40);
        else if (alt)
            QThread::msleep(50);
        schreiben(roh.mid(i, 1));
    }
}

QList<PtyKlient::Stueck> PtyKlient::lesenMitZeiten(int stilleMs, int hoechstensMs)
{
    QList<Stueck> stuecke;
    QElapsedTimer gesamt;
    gesamt.start();
    while (gesamt.elapsed() < hoechstensMs) {
        pollfd p{fd_, POLLIN, 0};
        // The first byte may take the rest of the total limit, later ones only stilleMs. A
        // negative timeout would make poll() wait forever, hence the clamp to 0.
        const int warten = stuecke.isEmpty() ? static_cast<int>(hoechstensMs - gesamt.elapsed()) : stilleMs;
        if (::poll(&p, 1, std::max(warten, 0)) <= 0 || !(p.revents & POLLIN))
            break;
        char puffer[4096];
        const ssize_t n = ::read(fd_, puffer, sizeof puffer);
        if (n <= 0)
            break;
        stuecke.append({uhr_.elapsed(), QByteArray(puffer, n)});
    }
    return stuecke;
}

QByteArray PtyKlient::lesen(int stilleMs, int hoechstensMs)
{
    QByteArray alles;
    for (const Stueck& s : lesenMitZeiten(stilleMs, hoechstensMs))
        alles += s.daten;
    return alles;
}

bool PtyKlient::aufgelegt(int wartezeitMs)
{
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, wartezeitMs) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    char b;
    // A read of 0 bytes is end of file. A byte that does arrive is consumed here and lost to
    // lesen().
    return ::read(fd_, &b, 1) <= 0;
}

QByteArray gruppen(const QByteArray& nutzdaten)
{
    QByteArray roh;
    for (qsizetype i = 0; i < nutzdaten.size(); i += 3) {
        const qsizetype rest = nutzdaten.size() - i;
        const qsizetype n = std::min<qsizetype>(rest, 3);
        // Seven bytes give counts 0x03, 0x03 and 0x81; exactly three give a single 0x83, and empty
        // input gives no group.
        roh += static_cast<char>(rest > 3 ? 0x03 : 0x80 + n);
        roh += nutzdaten.mid(i, n);
        roh += QByteArray(3 - n, '\0');
    }
    return roh;
}

QByteArray entpacken(const QByteArray& roh)
{
    QByteArray nutz;
    for (qsizetype i = 0; i < roh.size(); ++i)
        if (i % 4 != 0)
            nutz += roh[i];
    return nutz;
}

QByteArray zaehlbytes(const QByteArray& roh)
{
    QByteArray z;
    for (qsizetype i = 0; i < roh.size(); i += 4)
        z += roh[i];
    return z;
}
