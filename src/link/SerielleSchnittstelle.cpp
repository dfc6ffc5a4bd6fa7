#include "SerielleSchnittstelle.h"

#include "Schnittstellensperre.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

using namespace std::chrono;

namespace {

// Bytes already handed over get this long to leave the port before it closes; at 9600
// baud that covers about five hundred bytes, far more than is ever pending. A device
// that takes nothing (a stalled adapter) cannot hold the program up for longer.
constexpr milliseconds kAusgabeFrist{500};

// Parity and stop bits in the numbering of the line settings the log reports.
constexpr int kProtokollParitaetKeine = 0;
constexpr int kProtokollEinStoppbit = 0;

bool IstZeichengeraet(const QString& pfad)
{
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

SerielleSchnittstelle::SerielleSchnittstelle(QObject* parent)
    : Leitung(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &SerielleSchnittstelle::DatenLesen);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerielleSchnittstelle::FehlerAufgetreten);
    connect(&sammler_, &BlockSammler::blockFertig, this, &SerielleSchnittstelle::BlockAusliefern);
    sammler_.NachlesenSetzen([this] { Nachlesen(); });
}

SerielleSchnittstelle::~SerielleSchnittstelle()
{
    Schliessen();
}

bool SerielleSchnittstelle::Oeffnen(const QString& portName, const QString& geraetePfad)
{
    if (port_.isOpen())
        return Scheitern(QStringLiteral("Schnittstelle %1 ist bereits geöffnet").arg(portName_));
    portName_ = portName;
    fehlerText_.clear();
    oeffnenFehler_ = Oeffnungsfehler::Keiner;
    sperrenderProzess_ = 0;
    verloren_ = false;
    if (!ProtokollDatei().isEmpty())
        protokoll_.Beginnen(ProtokollDatei());
    protokoll_.Ereignis(QStringLiteral("Port %1, Bytesize %2, Parity %3, StopBits %4, Flags %5")
                            .arg(portName_)
                            .arg(8)
                            .arg(kProtokollParitaetKeine)
                            .arg(kProtokollEinStoppbit)
                            .arg(kFlags));
    if (!GeraetOeffnen(geraetePfad)) {
        protokoll_.Beenden();
        return false;
    }
    Einstellen();
    protokoll_.Ereignis(QStringLiteral("Gerät %1 geöffnet").arg(geraetePfad));
    return true;
}

bool SerielleSchnittstelle::GeraetOeffnen(const QString& geraetePfad)
{
    if (!QFileInfo::exists(geraetePfad))
        return Scheitern(Oeffnungsfehler::Fehlt, QStringLiteral("Gerät %1 ist nicht vorhanden").arg(geraetePfad));
    // Plain files and the like would open, but there is no telephone system behind them.
    if (!IstZeichengeraet(geraetePfad))
        return Scheitern(QStringLiteral("%1 ist keine serielle Schnittstelle").arg(geraetePfad));
    const Sperrbefund sperre = FremdeSperrePruefen(SperrdateiPfad(geraetePfad));
    if (sperre.prozess != 0) {
        sperrenderProzess_ = sperre.prozess;
        return Scheitern(Oeffnungsfehler::Belegt,
                         QStringLiteral("Gerät %1 ist von Prozess %2 gesperrt").arg(geraetePfad).arg(sperre.prozess));
    }
    if (!sperre.fehler.isEmpty())
        return Scheitern(Oeffnungsfehler::Belegt, sperre.fehler);
    port_.setPortName(geraetePfad);
    if (port_.open(QIODevice::ReadWrite)) {
        // The port's own exclusive mode does not hold off root; a lock on the device does,
        // and it is the same lock whichever name (by-id link or ttyUSB0) the device was
        // opened by.
        if (::flock(port_.handle(), LOCK_EX | LOCK_NB) == 0)
            return true;
        port_.close();
        return Scheitern(Oeffnungsfehler::Belegt, QStringLiteral("Gerät %1 ist von einem anderen Programm geöffnet").arg(geraetePfad));
    }
    const QString grund = port_.errorString();
    switch (port_.error()) {
    case QSerialPort::PermissionError:
        // Qt reports a refused opening and a device held by another program alike.
        // The effective rights (not those of the real user) tell them apart.
        if (::faccessat(AT_FDCWD, QFile::encodeName(geraetePfad).constData(), R_OK | W_OK, AT_EACCESS) != 0
            && errno == EACCES)
            return Scheitern(Oeffnungsfehler::KeineBerechtigung,
                             QStringLiteral("Keine Berechtigung für Gerät %1: %2").arg(geraetePfad, grund));
        return Scheitern(Oeffnungsfehler::Belegt, QStringLiteral("Gerät %1 ist belegt oder gesperrt: %2").arg(geraetePfad, grund));
    case QSerialPort::DeviceNotFoundError:
        return Scheitern(Oeffnungsfehler::Fehlt, QStringLiteral("Gerät %1 ist nicht vorhanden: %2").arg(geraetePfad, grund));
    default:
        return Scheitern(QStringLiteral("%1 ist keine serielle Schnittstelle oder nicht nutzbar: %2").arg(geraetePfad, grund));
    }
}

bool SerielleSchnittstelle::Scheitern(Oeffnungsfehler fehler, const QString& text)
{
    oeffnenFehler_ = fehler;
    fehlerText_ = text;
    protokoll_.Ereignis(QStringLiteral("Fehler: ") + text);
    return false;
}

void SerielleSchnittstelle::Einstellen()
{
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // Pseudo-terminals and some adapters have no modem lines; that is no reason to fail,
    // the failure only goes to the log.
    port_.setRequestToSend(true);
    port_.setDataTerminalReady(false);
    port_.clearError();
    sammler_.Verwerfen();
    schreibFehler_ = false;
}

void SerielleSchnittstelle::Schliessen()
{
    schliessenAngefordert_ = false;
    verloren_ = false;
    if (!port_.isOpen())
        return;
    AusgabeAbwarten();
    // Only what came in is thrown away. Discarding the output would also take back what
    // a pseudo-terminal has already passed to its far end, before that end has read it.
    port_.clear(QSerialPort::Input);
    port_.close();
    sammler_.Verwerfen();
    protokoll_.Ereignis(QStringLiteral("Port %1 geschlossen").arg(portName_));
    protokoll_.Beenden();
}

// The last frame before closing (switching diagnostic mode off when the program quits)
// must still reach the device, so bytes handed over get a bounded time to leave: first
// out of the port object's own buffer (which a pseudo-terminal whose far end reads
// slowly leaves filled), then out of the driver's queue, and at last out of the
// transmitter, which tcdrain waits for once nothing but the hardware FIFO is left.
void SerielleSchnittstelle::AusgabeAbwarten()
{
    const auto frist = steady_clock::now() + kAusgabeFrist;
    const auto rest = [&frist] { return duration_cast<milliseconds>(frist - steady_clock::now()); };
    while (port_.bytesToWrite() > 0 && rest() > 0ms) {
        if (!port_.waitForBytesWritten(static_cast<int>(rest().count())))
            break;
    }
    int ausstehend = 0;
    while (::ioctl(port_.handle(), TIOCOUTQ, &ausstehend) == 0 && ausstehend > 0 && rest() > 0ms)
        std::this_thread::sleep_for(1ms);
    if (port_.bytesToWrite() == 0 && ausstehend == 0)
        ::tcdrain(port_.handle());
}

Leitung::SchreibErgebnis SerielleSchnittstelle::Schreiben(const QByteArray& daten)
{
    // Bytes for a device that has vanished are lost, not merely unsent: sequences that
    // await no answer (configure, the alarm clock) would otherwise end as if all went well.
    if (!port_.isOpen())
        return verloren_ ? SchreibErgebnis::Fehler : SchreibErgebnis::NichtOffen;
    schreibFehler_ = false;
    const qint64 geschrieben = port_.write(daten);
    // Without this the bytes would wait for the next turn of the event loop, which
    // would stretch the pacing between groups.
    port_.flush();
    if (geschrieben != daten.size() || schreibFehler_) {
        protokoll_.Block(QStringLiteral("Block nicht geschrieben, %1 Bytes").arg(daten.size()), daten);
        return SchreibErgebnis::Fehler;
    }
    protokoll_.Block(QStringLiteral("Block geschrieben, %1 Bytes").arg(daten.size()), daten);
    return SchreibErgebnis::Uebergeben;
}

void SerielleSchnittstelle::DatenLesen()
{
    sammler_.Aufnehmen(port_.readAll());
}

void SerielleSchnittstelle::Nachlesen()
{
    if (!port_.isOpen())
        return;
    pollfd bereit{port_.handle(), POLLIN, 0};
    if (::poll(&bereit, 1, 0) == 1 && (bereit.revents & POLLIN))
        port_.waitForReadyRead(0);
}

void SerielleSchnittstelle::BlockAusliefern(const QByteArray& block)
{
    protokoll_.Block(QStringLiteral("Block empfangen, %1 Bytes").arg(block.size()), block);
    emit datenEmpfangen(block);
}

void SerielleSchnittstelle::FehlerAufgetreten(QSerialPort::SerialPortError fehler)
{
    if (fehler == QSerialPort::NoError || fehler == QSerialPort::TimeoutError)
        return;
    if (fehler == QSerialPort::WriteError || fehler == QSerialPort::ResourceError)
        schreibFehler_ = true;
    // A vanished device (an unplugged adapter, a hung-up pty) keeps reporting itself
    // readable and fails every read, which would spin the event loop. Closing stops
    // that; later requests end in the answer time-out like on any dead line, and every
    // write fails until the port is opened again.
    const bool verloren = fehler == QSerialPort::ResourceError || fehler == QSerialPort::ReadError;
    if (verloren && schliessenAngefordert_)
        return;
    protokoll_.Ereignis(QStringLiteral("Fehler %1: %2").arg(static_cast<int>(fehler)).arg(port_.errorString()));
    if (!verloren)
        return;
    schliessenAngefordert_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!schliessenAngefordert_)
                return;
            Schliessen();
            verloren_ = true;
        },
        Qt::QueuedConnection);
}
