/*
 * Runs a line over a TCP socket, driven by the signals of the socket and two timers. Oeffnen
 * starts the connection; Verbunden lets a quiet time pass, after which a raw line is ready and a
 * Telnet line begins to negotiate through telnet_. Bereit or OeffnungScheitern ends the attempt
 * and reports it with oeffnungBeendet. Received bytes reach sammler_ only while offen_ is set;
 * before that they are logged and dropped. A failed attempt, a lost line and Schliessen all go
 * through Trennen, which clears both verbindet_ and offen_.
 */
#include "NetzLeitung.h"

#include <QHostAddress>

#include <poll.h>

#include <algorithm>
#include <utility>

using namespace std::chrono;

namespace {

// Bytes already handed over get this long to leave before the connection is closed, as
// on the serial port: the last frame (diagnostic mode off) must still reach the device.
constexpr int kAusgabeFristMs = 500;

// What a server that keeps its port for one client answers a second one: ser2net says
// "Port already in use" or "Port's device already in use" and hangs up.
bool SagtBelegt(const QByteArray& text)
{
    return text.contains("in use");
}

// The server's words without the Telnet commands around them.
QString Lesbar(const QByteArray& bytes)
{
    QByteArray text;
    for (const char c : bytes)
        if (c >= 0x20 && c < 0x7F)
            text.append(c);
    return QString::fromLatin1(text.trimmed());
}

} // namespace

NetzLeitung::NetzLeitung(QObject* parent)
    : Leitung(parent)
{
    frist_.setSingleShot(true);
    bedenkzeit_.setSingleShot(true);
    connect(&frist_, &QTimer::timeout, this, &NetzLeitung::FristAbgelaufen);
    connect(&bedenkzeit_, &QTimer::timeout, this, [this] {
        if (telnet_)
            TelnetBeginnen();
        else
            Bereit();
    });
    connect(&socket_, &QTcpSocket::connected, this, &NetzLeitung::Verbunden);
    connect(&socket_, &QTcpSocket::readyRead, this, &NetzLeitung::DatenLesen);
    connect(&socket_, &QTcpSocket::disconnected, this, &NetzLeitung::Getrennt);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &NetzLeitung::SocketFehler);
    connect(&sammler_, &BlockSammler::blockFertig, this, [this](const QByteArray& block) {
        protokoll_.Block(QStringLiteral("Block empfangen, %1 Bytes").arg(block.size()), block);
        emit datenEmpfangen(block);
    });
    sammler_.NachlesenSetzen([this] { Nachlesen(); });
}

NetzLeitung::~NetzLeitung()
{
    Schliessen();
}

bool NetzLeitung::Oeffnen(const QString& portName, const QString& geraetePfad)
{
    // A second call leaves the running connection as it is and only records the error; the text
    // names the port already in use, since portName_ is not yet overwritten.
    if (offen_ || verbindet_)
        return Scheitern(Oeffnungsfehler::Anderer, QStringLiteral("Schnittstelle %1 ist bereits geöffnet").arg(portName_));
    portName_ = portName;
    fehlerText_.clear();
    oeffnenFehler_ = Oeffnungsfehler::Keiner;
    verloren_ = false;
    vorher_.clear();
    if (!ProtokollDatei().isEmpty())
        protokoll_.Beginnen(ProtokollDatei());
    protokoll_.Ereignis(QStringLiteral("Port %1, %2").arg(portName_, geraetePfad));
    const std::optional<NetzAdresse> adresse = NetzAdresseLesen(geraetePfad);
    // A bad address is reported by the return value alone, without oeffnungBeendet. Scheitern
    // comes before Beenden so that the reason still gets into the log.
    if (!adresse) {
        adresse_ = {};
        Scheitern(Oeffnungsfehler::AdresseUngueltig, QStringLiteral("%1 ist keine Netzwerkadresse").arg(geraetePfad));
        protokoll_.Beenden();
        return false;
    }
    adresse_ = *adresse;
    if (adresse_.art == NetzAdresse::Art::Rfc2217)
        telnet_.emplace();
    else
        telnet_.reset();
    // Set before connecting, because the handlers of the socket's signals ignore whatever comes
    // while neither verbindet_ nor offen_ is set. The one time limit covers name lookup,
    // connection, quiet time and negotiation: it runs on until Bereit or Trennen stops it.
    verbindet_ = true;
    frist_.start(kVerbindungsFrist);
    // The name is looked up and the connection made in the background.
    socket_.connectToHost(adresse_.host, adresse_.port);
    return true;
}

void NetzLeitung::Verbunden()
{
    // Every paced group must leave at its time, not when Nagle's algorithm lets it.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A server that vanished without a word (its board switched off) is found out in the end.
    socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    protokoll_.Ereignis(QStringLiteral("Verbindung zu %1 (%2) hergestellt")
                            .arg(adresse_.Ziel(), socket_.peerAddress().toString()));
    telnetBegonnen_ = false;
    gruss_.clear();
    // The same timer serves both kinds of line: a raw one becomes ready when it ends, a Telnet one
    // starts to speak. If the server hangs up first, Getrennt stops it through Trennen.
    bedenkzeit_.start(telnet_ ? kGrusszeit : kBedenkzeit);
}

void NetzLeitung::TelnetBeginnen()
{
    // The negotiation begins once for each connection; Verbunden clears the flag for the next one.
    if (std::exchange(telnetBegonnen_, true))
        return;
    bedenkzeit_.stop();
    NachSenden(telnet_->Beginnen());
    // The greeting is read only after Beginnen has marked our requests as pending. A request in it
    // for an option we have just offered then counts as the answer and is not answered again.
    if (!gruss_.isEmpty())
        TelnetAuswerten(std::exchange(gruss_, {}));
}

void NetzLeitung::NachSenden(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    protokoll_.Block(QStringLiteral("Telnet gesendet, %1 Bytes").arg(bytes.size()), bytes);
    socket_.write(bytes);
    socket_.flush();
}

void NetzLeitung::DatenLesen()
{
    const QByteArray bytes = socket_.readAll();
    if (bytes.isEmpty())
        return;
    if (!telnet_) {
        DatenAufnehmen(bytes);
        return;
    }
    if (!telnetBegonnen_) {
        gruss_.append(bytes);
        // The first 256 bytes are enough to recognise a refusal: with 200 held and 100 arriving,
        // 56 more are kept.
        if (vorher_.size() < 256)
            vorher_.append(bytes.first(std::min<qsizetype>(bytes.size(), 256 - vorher_.size())));
        return;
    }
    TelnetAuswerten(bytes);
}

void NetzLeitung::TelnetAuswerten(const QByteArray& bytes)
{
    const Rfc2217Sitzung::Ergebnis ergebnis = telnet_->Empfangen(bytes);
    // After a failure the connection is about to be aborted, so no answer goes out any more.
    if (!ergebnis.antwort.isEmpty() && telnet_->Zustand() != Rfc2217Sitzung::Stand::Gescheitert)
        NachSenden(ergebnis.antwort);
    // The data is cut where the session became ready. With 3 data bytes before the last
    // confirmation and 5 behind it in the same packet, the 3 are dropped here and the 5 reach
    // sammler_ below, once Bereit has opened the line.
    DatenAufnehmen(ergebnis.daten.first(ergebnis.vorBereitschaft));
    const QByteArray danach = ergebnis.daten.sliced(ergebnis.vorBereitschaft);
    switch (telnet_->Zustand()) {
    case Rfc2217Sitzung::Stand::Gescheitert: {
        static constexpr auto fehler = [](Rfc2217Sitzung::Fehler f) {
            switch (f) {
            case Rfc2217Sitzung::Fehler::OptionAbgelehnt:
                return Oeffnungsfehler::OptionAbgelehnt;
            case Rfc2217Sitzung::Fehler::EinstellungAbgelehnt:
                return Oeffnungsfehler::EinstellungAbgelehnt;
            default:
                return Oeffnungsfehler::AushandlungFehlerhaft;
            }
        };
        const QString text = QStringLiteral("RFC 2217 mit %1: %2").arg(adresse_.Ziel(), telnet_->FehlerText());
        // A failure can also come on an open line, when the server withdraws the option or reports
        // another setting. It is then a loss and is announced by verloren instead of
        // oeffnungBeendet.
        if (verbindet_) {
            OeffnungScheitern(fehler(telnet_->Grund()), text);
        } else if (offen_) {
            protokoll_.Ereignis(QStringLiteral("Fehler: ") + text);
            Trennen();
            verloren_ = true;
            emit verloren();
        }
        break;
    }
    case Rfc2217Sitzung::Stand::Bereit:
        // Must come before the data is taken in: Bereit sets offen_, without which DatenAufnehmen
        // would discard it, and empties sammler_.
        if (verbindet_)
            Bereit();
        DatenAufnehmen(danach);
        break;
    case Rfc2217Sitzung::Stand::Aushandeln:
        break;
    }
}

void NetzLeitung::DatenAufnehmen(const QByteArray& daten)
{
    if (daten.isEmpty())
        return;
    if (offen_) {
        sammler_.Aufnehmen(daten);
        return;
    }
    // Nobody asked the device anything yet, and a block now would be taken for the
    // answer to the first request.
    protokoll_.Block(QStringLiteral("Vor der Bereitschaft empfangen und verworfen, %1 Bytes").arg(daten.size()), daten);
    if (vorher_.size() < 256)
        vorher_.append(daten.first(std::min<qsizetype>(daten.size(), 256 - vorher_.size())));
}

void NetzLeitung::Nachlesen()
{
    if (!offen_)
        return;
    // With a timeout of 0, poll only asks whether bytes already lie in the kernel. If so,
    // waitForReadyRead(0) fetches them at once, without waiting for the event loop.
    pollfd bereit{static_cast<int>(socket_.socketDescriptor()), POLLIN, 0};
    if (::poll(&bereit, 1, 0) == 1 && (bereit.revents & POLLIN))
        socket_.waitForReadyRead(0);
}

void NetzLeitung::Bereit()
{
    if (!verbindet_)
        return;
    frist_.stop();
    verbindet_ = false;
    offen_ = true;
    // The collector starts empty, so the first block holds nothing from before. The state is
    // complete before the signal goes out, so a receiver may write straight away.
    sammler_.Verwerfen();
    protokoll_.Ereignis(telnet_ ? QStringLiteral("Schnittstelle am Server auf 9600 8N1 eingestellt (RFC 2217)")
                                : QStringLiteral("Verbindung bereit"));
    emit oeffnungBeendet(true);
}

void NetzLeitung::FristAbgelaufen()
{
    // Does nothing if the line became ready in the meantime. The cast turns the limit of 5000 ms
    // into the "5 s" of the text.
    if (verbindet_)
        OeffnungScheitern(Oeffnungsfehler::Zeitueberschreitung,
                          QStringLiteral("%1 antwortet nicht innerhalb von %2 s")
                              .arg(adresse_.Ziel())
                              .arg(duration_cast<seconds>(kVerbindungsFrist).count()));
}

void NetzLeitung::SocketFehler(QAbstractSocket::SocketError fehler)
{
    if (verbindet_) {
        switch (fehler) {
        case QAbstractSocket::ConnectionRefusedError:
            return OeffnungScheitern(Oeffnungsfehler::Abgewiesen,
                                     QStringLiteral("%1 weist die Verbindung ab").arg(adresse_.Ziel()));
        case QAbstractSocket::HostNotFoundError:
            return OeffnungScheitern(Oeffnungsfehler::NameUnbekannt,
                                     QStringLiteral("Rechner %1 ist unbekannt").arg(adresse_.host));
        // Getrennt decides what the hang-up means, because it reads the server's last words first.
        // Once it has ended the attempt, a further call finds both flags cleared and returns.
        case QAbstractSocket::RemoteHostClosedError:
            return Getrennt();
        default:
            return OeffnungScheitern(Oeffnungsfehler::Anderer,
                                     QStringLiteral("%1: %2").arg(adresse_.Ziel(), socket_.errorString()));
        }
    }
    // On an open line an error is only logged; the loss itself is handled when the socket reports
    // disconnected.
    if (offen_ && fehler != QAbstractSocket::RemoteHostClosedError)
        protokoll_.Ereignis(QStringLiteral("Fehler %1: %2").arg(static_cast<int>(fehler)).arg(socket_.errorString()));
}

void NetzLeitung::Getrennt()
{
    // What is still buffered may be the server's reason for hanging up. Reading it can itself end
    // the attempt, for example through a failed negotiation, so the flags are tested only
    // afterwards.
    if (socket_.bytesAvailable() > 0)
        DatenLesen();
    if (verbindet_) {
        // The server took the connection and ended it before the line was ready.
        if (SagtBelegt(vorher_))
            return OeffnungScheitern(Oeffnungsfehler::ServerBelegt,
                                     QStringLiteral("%1 gibt die Schnittstelle nicht frei: %2")
                                         .arg(adresse_.Ziel(), Lesbar(vorher_)));
        return OeffnungScheitern(Oeffnungsfehler::ServerBeendet,
                                 QStringLiteral("%1 beendet die Verbindung").arg(adresse_.Ziel()));
    }
    if (!offen_)
        return;
    protokoll_.Ereignis(QStringLiteral("Verbindung zu %1 unterbrochen").arg(adresse_.Ziel()));
    Trennen();
    // Set after Trennen and before the signal: a receiver may call Oeffnen at once, which clears
    // the mark, and setting it later would brand the new connection as lost.
    verloren_ = true;
    emit verloren();
}

// Records and logs the cause without touching the connection; the constant false lets Oeffnen
// return the call directly.
bool NetzLeitung::Scheitern(Oeffnungsfehler fehler, const QString& text)
{
    oeffnenFehler_ = fehler;
    fehlerText_ = text;
    protokoll_.Ereignis(QStringLiteral("Fehler: ") + text);
    return false;
}

void NetzLeitung::OeffnungScheitern(Oeffnungsfehler fehler, const QString& text)
{
    if (!verbindet_)
        return;
    Scheitern(fehler, text);
    // The line is fully taken down before the signal, so a receiver can start another attempt from
    // its slot.
    Trennen();
    emit oeffnungBeendet(false);
}

void NetzLeitung::Trennen()
{
    frist_.stop();
    bedenkzeit_.stop();
    verbindet_ = false;
    offen_ = false;
    sammler_.Verwerfen();
    // Signals of the socket's own ending belong to no opening any more.
    const QSignalBlocker still(socket_);
    // abort() throws away unsent bytes. Whoever needs them delivered has to wait before calling
    // Trennen, as Schliessen does.
    socket_.abort();
    protokoll_.Ereignis(QStringLiteral("Port %1 geschlossen").arg(portName_));
    protokoll_.Beenden();
}

void NetzLeitung::Schliessen()
{
    // After a deliberate close, writes report NichtOffen again and no longer Fehler.
    verloren_ = false;
    if (!offen_ && !verbindet_)
        return;
    if (offen_) {
        // The wait can also take in a hang-up by the server; with signals on, Getrennt would
        // report a wanted close as a loss.
        const QSignalBlocker still(socket_);
        if (socket_.bytesToWrite() > 0)
            socket_.waitForBytesWritten(kAusgabeFristMs);
        socket_.disconnectFromHost();
    }
    Trennen();
}

Leitung::SchreibErgebnis NetzLeitung::Schreiben(const QByteArray& daten)
{
    if (!offen_)
        return verloren_ ? SchreibErgebnis::Fehler : SchreibErgebnis::NichtOffen;
    // Telnet needs each 0xFF doubled, so 82 05 FF 00 leaves as the five bytes 82 05 FF FF 00. The
    // check below compares with this longer size, while the log shows the device's own bytes.
    const QByteArray bytes = telnet_ ? Rfc2217Sitzung::Verpacken(daten) : daten;
    const qint64 geschrieben = socket_.write(bytes);
    // Straight to the kernel, not at the next turn of the event loop: the pacing between
    // groups depends on it.
    socket_.flush();
    if (geschrieben != bytes.size()) {
        protokoll_.Block(QStringLiteral("Block nicht geschrieben, %1 Bytes").arg(daten.size()), daten);
        return SchreibErgebnis::Fehler;
    }
    protokoll_.Block(QStringLiteral("Block geschrieben, %1 Bytes").arg(daten.size()), daten);
    return SchreibErgebnis::Uebergeben;
}
