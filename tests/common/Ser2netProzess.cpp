/*
 * Runs ser2net as a child process that offers one serial device on two loopback ports. The first
 * starten chooses the ports and writes the configuration, and each start then polls until both
 * ports accept. The address texts are useful only after that, since the ports are 0 before. Output
 * is collected across runs, both when stopping and when asked for.
 */
#include "Ser2netProzess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Listening on port 0 makes the system pick an unused one. The probe closes on return, which frees
// the number for ser2net to bind.
quint16 FreierPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

bool NimmtAn(quint16 port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    const bool an = s.waitForConnected(200);
    s.abort();
    return an;
}

} // namespace

Ser2netProzess::Ser2netProzess(QString geraet, QString rfc2217Vorgabe)
    : geraet_(std::move(geraet)), vorgabe_(std::move(rfc2217Vorgabe))
{
    // Errors arrive on the same channel as normal output, so readAll catches both.
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
}

Ser2netProzess::~Ser2netProzess()
{
    stoppen();
}

QString Ser2netProzess::Programm()
{
    QString pfad = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
    // The sbin directories are often not in an ordinary user's search path, so they are tried
    // second.
    if (pfad.isEmpty())
        pfad = QStandardPaths::findExecutable(QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return pfad;
}

bool Ser2netProzess::starten(int wartezeitMs)
{
    // A port of 0 means nothing has been chosen yet. A later start skips this block and reuses
    // ports and file, so addresses handed out earlier stay valid.
    if (rohPort_ == 0) {
        rohPort_ = FreierPort();
        rfc2217Port_ = FreierPort();
        // The first probe is already closed, so the system may offer the same number again.
        while (rfc2217Port_ == rohPort_)
            rfc2217Port_ = FreierPort();
        // One client at a time, as the program expects of a serial port; the device
        // is opened for each connection and closed after it.
        const QString yaml = QStringLiteral(
            "%YAML 1.1\n"
            "---\n"
            "connection: &roh\n"
            "  accepter: tcp,127.0.0.1,%1\n"
            "  connector: serialdev,%3,9600n81,local\n"
            "  options:\n"
            "    kickolduser: false\n"
            "    mdns: false\n"
            "connection: &rfc2217\n"
            "  accepter: telnet(rfc2217),tcp,127.0.0.1,%2\n"
            "  connector: serialdev,%3,%4,local\n"
            "  options:\n"
            "    kickolduser: false\n"
            "    mdns: false\n")
                                 .arg(rohPort_)
                                 .arg(rfc2217Port_)
                                 .arg(geraet_, vorgabe_);
        // The file is closed at the end of this block, which flushes the text before the program
        // started below reads it.
        QFile datei(verzeichnis_.filePath(QStringLiteral("ser2net.yaml")));
        if (!datei.open(QIODevice::WriteOnly) || datei.write(yaml.toUtf8()) < 0)
            return false;
    }
    // With -n the program does not detach, so the process held here is the one that serves the
    // ports and that terminate reaches.
    prozess_.start(Programm(), {QStringLiteral("-n"), QStringLiteral("-c"),
                                verzeichnis_.filePath(QStringLiteral("ser2net.yaml")), QStringLiteral("-P"),
                                verzeichnis_.filePath(QStringLiteral("ser2net.pid"))});
    if (!prozess_.waitForStarted(wartezeitMs))
        return false;
    const QDeadlineTimer frist(wartezeitMs);
    while (!frist.hasExpired()) {
        // Ends the wait early when the program has quit, for instance because it refused its
        // configuration.
        if (prozess_.state() != QProcess::Running)
            return false;
        if (NimmtAn(rohPort_) && NimmtAn(rfc2217Port_)) {
            // The probes' own connections must be over before a test's client comes.
            QThread::msleep(50);
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void Ser2netProzess::stoppen()
{
    if (prozess_.state() == QProcess::NotRunning)
        return;
    prozess_.terminate();
    // A polite request first, with five seconds to follow it, then a forced end.
    if (!prozess_.waitForFinished(5000)) {
        prozess_.kill();
        prozess_.waitForFinished(2000);
    }
    ausgabe_ += QString::fromLocal8Bit(prozess_.readAll());
}

QString Ser2netProzess::rohWert() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(rohPort_);
}

QString Ser2netProzess::rfc2217Wert() const
{
    return QStringLiteral("rfc2217://127.0.0.1:%1").arg(rfc2217Port_);
}

QString Ser2netProzess::ausgabe()
{
    // Reading empties the process's buffer, so the text is appended to what was kept before.
    ausgabe_ += QString::fromLocal8Bit(prozess_.readAll());
    return ausgabe_;
}
