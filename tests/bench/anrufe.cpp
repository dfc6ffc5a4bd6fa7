// Call soak: the real program in diagnostic mode against quarn-sim plays many calls one
// after the other (outgoing ones with charge units on every extension, some dialled over the
// internal link, and internal calls), then checks what it kept: one call-log record per call,
// each outgoing one completed with its units and costs, the units of the log and of the
// statistics file equal to the device's counters, well-formed statistics rows, and a memory
// footprint that does not grow with the number of calls.
//
//   bench_anrufe [--calls N] [--call-scale F] [--paced] [--keep DIR]
//
// --paced lets the simulator send at the 9600-baud pace of the line instead of at once.
// --keep copies the program's log and statistics files and the simulator's log to DIR.
// Exits non-zero when a check fails.

#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace {

constexpr int Nebenstellen = 8;
constexpr double Einheitenpreis = 0.10;
constexpr int StatistikZeilenLaenge = 92;
// Allowed growth of the resident set: a few kilobytes per call above a fixed slack for the
// allocator's arenas settling.
constexpr double ErlaubtKbProAnruf = 4.0;
constexpr double GrundschlupfKb = 512.0;

struct Anruf
{
    bool intern = false;
    int nebenstelle = 21; // the caller
    int ziel = 22;        // internal calls: the called extension
    QString nummer;       // outgoing calls: the dialled digits
    int einheiten = 0;
    bool ueberInt = false;

    QString befehl() const
    {
        if (intern)
            return QStringLiteral("intern %1 %2 talk 0.1").arg(nebenstelle).arg(ziel);
        return QStringLiteral("call %1 %2 units %3 talk %4%5")
            .arg(nebenstelle)
            .arg(nummer)
            .arg(einheiten)
            .arg(einheiten > 0 ? QStringLiteral("0.2") : QStringLiteral("0.1"))
            .arg(ueberInt ? QStringLiteral(" via-int") : QString());
    }
};

// Speed dials the program knows from its settings: dialling a code shows the stored number
// and its name, and a dialled number equal to a stored one gets that name too.
struct Kurzwahl
{
    int code;
    QString name;
    QString nummer;
};
const std::array<Kurzwahl, 3> Kurzwahlen{{
    {305, QStringLiteral("Praxis Dr. Huber"), QStringLiteral("089123456")},
    {310, QStringLiteral("Büro Berlin"), QStringLiteral("0301234567")},
    {312, QStringLiteral("Großhandel Müller und Söhne Nord"), QStringLiteral("01609876543")},
}};
constexpr int NameHoechstlaenge = 20;

// A fixed, varied sequence: every extension, numbers of different lengths (local, long
// distance, mobile, abroad, up to the 20 digits of the longest speed dial), speed-dial codes,
// 0 to 5 units, digits over the internal link now and then, and every fifth call an
// internal one.
std::vector<Anruf> AnrufePlanen(int anzahl)
{
    static const std::array<QString, 9> nummern{
        QStringLiteral("0891"),        QStringLiteral("089123456"),    QStringLiteral("0301234567"),
        QStringLiteral("01701234567"), QStringLiteral("305"),          QStringLiteral("0221987"),
        QStringLiteral("004930123456"), QStringLiteral("312"), QStringLiteral("00491701234567890123")};
    std::vector<Anruf> anrufe;
    anrufe.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        Anruf a;
        a.nebenstelle = 21 + (i * 3) % Nebenstellen;
        if (i % 5 == 4) {
            a.intern = true;
            a.ziel = 21 + (i * 3 + 1 + i % 7 % (Nebenstellen - 1)) % Nebenstellen;
        } else {
            a.nummer = nummern[static_cast<std::size_t>(i % int(nummern.size()))];
            a.einheiten = i % 6;
            a.ueberInt = i % 4 == 1;
        }
        anrufe.push_back(a);
    }
    return anrufe;
}

// What the record of a call shows: the number without the dash that marks the outside line,
// and the name of a speed dial.
std::pair<QString, QString> ErwarteterEintrag(const Anruf& a)
{
    if (a.intern)
        return {QString::number(a.ziel), QString()};
    for (const Kurzwahl& k : Kurzwahlen)
        if (a.nummer == QString::number(k.code) || a.nummer == k.nummer)
            return {k.nummer, k.name.left(NameHoechstlaenge)};
    return {a.nummer, QString()};
}

// Length of a record's start: number and name part end at column 84 unless the number is
// too long for that.
qsizetype SatzanfangLaenge(qsizetype nummer, qsizetype name)
{
    if (name > 0)
        return 36 + nummer + std::max<qsizetype>(1, 20 - nummer) + 3 + name + 1 + (25 - name);
    return 36 + nummer + std::max<qsizetype>(1, 24 - nummer) + 25;
}

// Follows the simulator's log as it grows, without re-reading what was read before.
class LogFolger
{
public:
    explicit LogFolger(QString pfad)
        : datei_(std::move(pfad))
    {
    }

    // The "msg" texts that arrived since the last call.
    QStringList neueMeldungen()
    {
        QStringList texte;
        if (!datei_.isOpen() && !datei_.open(QIODevice::ReadOnly))
            return texte;
        rest_ += datei_.readAll();
        qsizetype anfang = 0;
        for (qsizetype ende; (ende = rest_.indexOf('\n', anfang)) >= 0; anfang = ende + 1) {
            const QByteArray zeile = rest_.mid(anfang, ende - anfang).trimmed();
            const qsizetype raum = zeile.indexOf(' ');
            if (raum > 0 && zeile.mid(raum + 1).startsWith("msg "))
                texte.append(QString::fromUtf8(zeile.mid(raum + 5)));
        }
        rest_.remove(0, anfang);
        return texte;
    }

private:
    QFile datei_;
    QByteArray rest_;
};

// Everything the simulator said, kept for the checks, and waiting for a message.
class Beobachter
{
public:
    explicit Beobachter(const QString& pfad)
        : folger_(pfad)
    {
    }

    // Waits, polling the log, until pruefen accepts one of the new messages. False on time-out.
    bool warte(const std::function<bool(const QString&)>& pruefen, int ms)
    {
        const QDeadlineTimer frist(ms);
        for (;;) {
            for (const QString& m : folger_.neueMeldungen()) {
                verarbeiten(m);
                if (pruefen(m)) {
                    treffer_ = true;
                }
            }
            if (treffer_) {
                treffer_ = false;
                return true;
            }
            if (frist.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
    }

    void nachlesen()
    {
        for (const QString& m : folger_.neueMeldungen())
            verarbeiten(m);
    }

    // The device's counter of an extension as it last reported it ("units 23 +0 = 57").
    std::array<std::optional<int>, Nebenstellen> zaehler{};
    int abgelehnt = 0;
    QStringList ablehnungen;

private:
    void verarbeiten(const QString& m)
    {
        static const QRegularExpression einheiten(QStringLiteral("^units (\\d+) \\+\\d+ = (\\d+)$"));
        if (const auto t = einheiten.match(m); t.hasMatch()) {
            const int e = t.captured(1).toInt() - 21;
            if (e >= 0 && e < Nebenstellen)
                zaehler[static_cast<std::size_t>(e)] = t.captured(2).toInt();
        } else if (m.contains(QLatin1String("rejected")) || m.contains(QLatin1String("not understood"))
                   || m.contains(QLatin1String("dropped"))) {
            ++abgelehnt;
            if (ablehnungen.size() < 10)
                ablehnungen.append(m);
        }
    }

    LogFolger folger_;
    bool treffer_ = false;
};

long BelegterSpeicherKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Ruhen(int ms)
{
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

class Pruefung
{
public:
    void fehler(const QString& text)
    {
        if (fehler_ < 20)
            std::printf("FAIL: %s\n", qPrintable(text));
        ++fehler_;
    }
    int anzahl() const { return fehler_; }

private:
    int fehler_ = 0;
};

// Reads a fixed-point text written with either decimal sign.
double Zahl(const QByteArray& text)
{
    QByteArray t = text.trimmed();
    t.replace(',', '.');
    return t.toDouble();
}

// The call log: one record per call in order. Outgoing calls are completed with their units,
// costs and duration; an internal call's record stays open, because no exchange line is
// released after it and so no charge read follows.
std::array<int, Nebenstellen> ProtokollPruefen(const QString& pfad, const std::vector<Anruf>& anrufe,
                                               Pruefung& p, int& vollstaendig)
{
    std::array<int, Nebenstellen> summen{};
    vollstaendig = 0;
    QFile log(pfad);
    if (!log.open(QIODevice::ReadOnly)) {
        p.fehler(QStringLiteral("no call log at %1").arg(pfad));
        return summen;
    }
    QList<QByteArray> zeilen = log.readAll().split('\n');
    if (zeilen.size() < 4) {
        p.fehler(QStringLiteral("call log has only %1 lines").arg(zeilen.size()));
        return summen;
    }
    const QList<QByteArray> saetze = zeilen.mid(4);
    if (saetze.size() != static_cast<qsizetype>(anrufe.size()))
        p.fehler(QStringLiteral("call log holds %1 records for %2 calls").arg(saetze.size()).arg(anrufe.size()));
    const qsizetype n = std::min<qsizetype>(saetze.size(), static_cast<qsizetype>(anrufe.size()));
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray satz = saetze[i];
        if (satz.endsWith('\r'))
            satz.chop(1);
        else if (i + 1 < saetze.size())
            p.fehler(QStringLiteral("record %1 has no CR before its line feed").arg(i + 1));
        const Anruf& a = anrufe[static_cast<std::size_t>(i)];
        const auto falsch = [&](const QString& was) {
            p.fehler(QStringLiteral("record %1 (%2): %3: '%4'")
                         .arg(i + 1)
                         .arg(a.befehl(), was, QString::fromLatin1(satz)));
        };
        if (satz.mid(19, 10) != QByteArray(8, ' ') + QByteArray::number(a.nebenstelle)) {
            falsch(QStringLiteral("extension"));
            continue;
        }
        const QString text = QString::fromLatin1(satz); // the log is Windows-1252
        QString nummer = text.mid(36).section(QLatin1Char(' '), 0, 0);
        const qsizetype nummerLaenge = nummer.size();
        nummer.remove(QLatin1Char('-'));
        const auto [erwarteteNummer, erwarteterName] = ErwarteterEintrag(a);
        if (nummer != erwarteteNummer)
            falsch(QStringLiteral("number"));
        const qsizetype klammer = text.indexOf(QLatin1String("  ["), 36 + nummerLaenge);
        const QString name = klammer < 0 ? QString() : text.mid(klammer + 3).section(QLatin1Char(']'), 0, 0);
        if (name != erwarteterName)
            falsch(QStringLiteral("name '%1', expected '%2'").arg(name, erwarteterName));
        const qsizetype anfang = SatzanfangLaenge(nummerLaenge, name.size());
        if (a.intern) {
            if (satz.size() != anfang)
                falsch(QStringLiteral("internal call record should stay open"));
            continue;
        }
        if (satz.size() != anfang + 24) {
            falsch(QStringLiteral("not completed"));
            continue;
        }
        ++vollstaendig;
        const int einheiten = satz.mid(anfang, 6).trimmed().toInt();
        const double kosten = Zahl(satz.mid(anfang + 6, 10));
        const QList<QByteArray> dauer = satz.mid(anfang + 16, 8).trimmed().split(':');
        const int sekunden = dauer.value(0).toInt() * 60 + dauer.value(1).toInt();
        if (einheiten != a.einheiten)
            falsch(QStringLiteral("units %1, played %2").arg(einheiten).arg(a.einheiten));
        if (std::abs(kosten - einheiten * Einheitenpreis) > 0.005)
            falsch(QStringLiteral("costs"));
        if (einheiten > 0 ? (sekunden < 0 || sekunden > 30) : sekunden != 0)
            falsch(QStringLiteral("duration %1 s").arg(sekunden));
        summen[static_cast<std::size_t>(a.nebenstelle - 21)] += einheiten;
    }
    return summen;
}

struct StatistikZeile
{
    std::array<int, Nebenstellen> zaehler{};
    int summe = 0;
};

// The statistics file: three header lines, then rows of 92 characters, each row's total the
// sum of its counters, the counters never falling.
std::vector<StatistikZeile> StatistikPruefen(const QString& pfad, Pruefung& p)
{
    std::vector<StatistikZeile> zeilen;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        p.fehler(QStringLiteral("no statistics file at %1").arg(pfad));
        return zeilen;
    }
    const QList<QByteArray> roh = datei.readAll().split('\n');
    if (roh.size() < 4 || !roh.last().isEmpty()) {
        p.fehler(QStringLiteral("statistics file is not a header and CRLF-ended rows"));
        return zeilen;
    }
    for (qsizetype i = 3; i + 1 < roh.size(); ++i) {
        const QByteArray& zeile = roh[i];
        const QByteArray inhalt = zeile.endsWith('\r') ? zeile.chopped(1) : zeile;
        static const QRegularExpression muster(
            QStringLiteral("^\\| \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d \\|(( {0,5}\\d{1,6}) \\|){9}$"));
        if (!zeile.endsWith('\r') || inhalt.size() != StatistikZeilenLaenge
            || !muster.match(QString::fromLatin1(inhalt)).hasMatch()) {
            p.fehler(QStringLiteral("statistics row %1 malformed: '%2'").arg(i + 1).arg(QString::fromLatin1(inhalt)));
            continue;
        }
        StatistikZeile z;
        int summe = 0;
        for (int k = 0; k < Nebenstellen; ++k) {
            z.zaehler[static_cast<std::size_t>(k)] = inhalt.mid(20 + 8 * k, 6).trimmed().toInt();
            summe += z.zaehler[static_cast<std::size_t>(k)];
        }
        z.summe = inhalt.mid(84, 6).trimmed().toInt();
        if (z.summe != summe)
            p.fehler(QStringLiteral("statistics row %1: total %2, counters sum to %3").arg(i + 1).arg(z.summe).arg(summe));
        if (!zeilen.empty())
            for (int k = 0; k < Nebenstellen; ++k)
                if (z.zaehler[static_cast<std::size_t>(k)] < zeilen.back().zaehler[static_cast<std::size_t>(k)])
                    p.fehler(QStringLiteral("statistics row %1: counter of %2 fell").arg(i + 1).arg(21 + k));
        zeilen.push_back(z);
    }
    return zeilen;
}

// The program on a session bus of its own, as on a desktop, so that every charge pass also
// publishes its counters; without dbus-run-session and gdbus it runs without a bus. The
// shell in between tells the bus address and the process id before it becomes the program.
class Programm
{
public:
    ~Programm() { beenden(); }

    bool starten()
    {
        mitBus_ = !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
                  && !QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty();
        if (!mitBus_) {
            prozess_.setProcessChannelMode(QProcess::ForwardedChannels);
            prozess_.start(QStringLiteral(WINQUARN_BIN), {QStringLiteral("DIAGNOSE")});
            pid_ = prozess_.waitForStarted(5000) ? prozess_.processId() : 0;
            return pid_ > 0;
        }
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        prozess_.setProcessEnvironment(umgebung);
        prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess_.start(QStringLiteral("dbus-run-session"),
                       {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; echo $$; exec \"$0\" DIAGNOSE"),
                        QStringLiteral(WINQUARN_BIN)});
        if (!prozess_.waitForStarted(5000))
            return false;
        busAdresse_ = zeileLesen();
        pid_ = zeileLesen().toLongLong();
        return !busAdresse_.isEmpty() && pid_ > 0;
    }

    bool laeuft() const { return pid_ > 0 && prozess_.state() == QProcess::Running && ::kill(pid_t(pid_), 0) == 0; }
    qint64 pid() const { return pid_; }
    bool mitBus() const { return mitBus_; }

    // The counters as a client reads them from the bus; empty when the call fails.
    std::optional<std::array<int, Nebenstellen>> busEinheiten() const
    {
        QProcess gdbus;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAdresse_);
        gdbus.setProcessEnvironment(umgebung);
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QStringLiteral("de.mervold.winquarn"), QStringLiteral("--object-path"), QStringLiteral("/WinQuarn"),
                     QStringLiteral("--method"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                     QStringLiteral("de.mervold.WinQuarn"), QStringLiteral("DDEEinheiten")});
        if (!gdbus.waitForFinished(5000) || gdbus.exitCode() != 0)
            return std::nullopt;
        static const QRegularExpression wert(QStringLiteral("'([0-9;]*)'"));
        const QStringList teile =
            wert.match(QString::fromUtf8(gdbus.readAllStandardOutput())).captured(1).split(QLatin1Char(';'));
        if (teile.size() != Nebenstellen)
            return std::nullopt;
        std::array<int, Nebenstellen> einheiten{};
        for (int k = 0; k < Nebenstellen; ++k)
            einheiten[static_cast<std::size_t>(k)] = teile[k].toInt();
        return einheiten;
    }

    void beenden()
    {
        if (prozess_.state() == QProcess::NotRunning)
            return;
        if (pid_ > 0)
            ::kill(pid_t(pid_), SIGKILL);
        // dbus-run-session ends with its child and takes its bus daemon along; killed
        // itself, it would leave the daemon behind.
        if (!prozess_.waitForFinished(5000)) {
            prozess_.kill();
            prozess_.waitForFinished(2000);
        }
    }

private:
    QString zeileLesen()
    {
        const QDeadlineTimer frist(5000);
        while (!prozess_.canReadLine())
            if (frist.hasExpired() || !prozess_.waitForReadyRead(int(frist.remainingTime())))
                return {};
        return QString::fromLocal8Bit(prozess_.readLine()).trimmed();
    }

    QProcess prozess_;
    QString busAdresse_;
    qint64 pid_ = 0;
    bool mitBus_ = false;
};

struct Optionen
{
    int anrufe = 1000;
    QString tempo = QStringLiteral("0.05");
    QString behalten;
    bool getaktet = false;
};

std::optional<Optionen> OptionenLesen(const QStringList& argumente)
{
    Optionen o;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == QLatin1String("--paced")) {
            o.getaktet = true;
            continue;
        }
        if (i + 1 >= argumente.size())
            return std::nullopt;
        bool ok = true;
        if (a == QLatin1String("--calls"))
            o.anrufe = argumente[++i].toInt(&ok);
        else if (a == QLatin1String("--call-scale")) {
            o.tempo = argumente[++i];
            ok = o.tempo.toDouble(&ok) > 0 && ok;
        }
        else if (a == QLatin1String("--keep"))
            o.behalten = argumente[++i];
        else
            return std::nullopt;
        if (!ok || o.anrufe < 1)
            return std::nullopt;
    }
    return o;
}

void Kopieren(const QString& von, const QString& verzeichnis, const QString& name)
{
    QDir().mkpath(verzeichnis);
    const QString ziel = QDir(verzeichnis).filePath(name);
    QFile::remove(ziel);
    QFile::copy(von, ziel);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const auto optionen = OptionenLesen(app.arguments());
    if (!optionen) {
        std::fprintf(stderr, "usage: bench_anrufe [--calls N] [--call-scale F] [--paced] [--keep DIR]\n");
        return 2;
    }
    const std::vector<Anruf> anrufe = AnrufePlanen(optionen->anrufe);
    const int aufwaermen = std::clamp(optionen->anrufe / 10, 1, 50);

    TestHeim heim;
    QStringList simOptionen{QStringLiteral("--freischaltcode"), QStringLiteral("12345678"),
                            QStringLiteral("--call-scale"), optionen->tempo};
    if (!optionen->getaktet)
        simOptionen.append(QStringLiteral("--fast"));
    SimProzess sim(simOptionen);
    if (!sim.starten()) {
        std::fprintf(stderr, "quarn-sim did not start\n");
        return 1;
    }
    QString kurzwahlNamen = QStringLiteral("[Kurzwahlen]\n");
    QString kurzwahlNummern = QStringLiteral("[Kurzwahlen-Rufnummer]\n");
    for (const Kurzwahl& k : Kurzwahlen) {
        kurzwahlNamen += QStringLiteral("%1=%2\n").arg(k.code).arg(k.name);
        kurzwahlNummern += QStringLiteral("%1=%2\n").arg(k.code).arg(k.nummer);
    }
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\nKosten=0,10\n"
                                    "[Schnittstellen]\nCOM1=%1\n")
                         .arg(sim.ptyPfad())
                     + kurzwahlNamen + kurzwahlNummern);
    Beobachter beobachter(sim.logPfad());
    Pruefung pruefung;

    // The device's counters before the first call; "+0" makes it say them without change.
    for (int e = 21; e < 21 + Nebenstellen; ++e)
        sim.befehl(QStringLiteral("units %1 0").arg(e));
    if (!beobachter.warte([](const QString& m) { return m.startsWith(QLatin1String("units 28 +0")); }, 5000)) {
        std::fprintf(stderr, "the simulator did not report its counters\n");
        return 1;
    }
    const auto anfangsZaehler = beobachter.zaehler;

    Programm programm;
    if (!programm.starten()
        || !beobachter.warte([](const QString& m) { return m == QLatin1String("diag on"); }, 20000)) {
        std::fprintf(stderr, "winquarn did not switch to diagnostic mode after its first read\n");
        return 1;
    }

    std::array<int, Nebenstellen> gespielt{};
    long rssAnfang = -1;
    QElapsedTimer uhr;
    QElapsedTimer messUhr;
    uhr.start();
    int gespielte = 0;
    for (const Anruf& a : anrufe) {
        if (gespielte == aufwaermen) {
            Ruhen(200);
            rssAnfang = BelegterSpeicherKb(programm.pid());
            messUhr.start();
        }
        sim.befehl(a.befehl());
        bool fertig = false;
        if (a.intern) {
            // The caller's on-hook report ends an internal call.
            const QString ende = QStringLiteral("report kind 4: %1 0 0").arg(a.nebenstelle - 21);
            fertig = beobachter.warte([&](const QString& m) { return m.startsWith(ende); }, 15000);
        } else {
            // The program reads the charges after the exchange line is freed, then comes back.
            fertig = beobachter.warte([](const QString& m) { return m == QLatin1String("diag on"); }, 20000);
            gespielt[static_cast<std::size_t>(a.nebenstelle - 21)] += a.einheiten;
        }
        ++gespielte;
        if (!fertig) {
            pruefung.fehler(QStringLiteral("call %1 (%2) did not finish: the program did not return to "
                                           "diagnostic mode")
                                .arg(gespielte)
                                .arg(a.befehl()));
            break;
        }
        if (!programm.laeuft()) {
            pruefung.fehler(QStringLiteral("winquarn ended during call %1").arg(gespielte));
            break;
        }
        if (gespielte % 100 == 0) {
            std::printf("%d calls, %.0f s, RSS %ld kB\n", gespielte, uhr.elapsed() / 1000.0,
                        BelegterSpeicherKb(programm.pid()));
            std::fflush(stdout);
        }
    }
    const double wandMs = static_cast<double>(uhr.elapsed());
    const double messMs = messUhr.isValid() ? static_cast<double>(messUhr.elapsed()) : 0;
    Ruhen(500); // the last call's completion reaches the files
    const long rssEnde = BelegterSpeicherKb(programm.pid());

    for (int e = 21; e < 21 + Nebenstellen; ++e)
        sim.befehl(QStringLiteral("units %1 0").arg(e));
    beobachter.warte([](const QString& m) { return m.startsWith(QLatin1String("units 28 +0")); }, 5000);
    const bool laeuft = programm.laeuft();
    const auto busEinheiten = programm.mitBus() ? programm.busEinheiten() : std::nullopt;
    programm.beenden();
    if (programm.mitBus() && !busEinheiten)
        pruefung.fehler(QStringLiteral("the counters could not be read from the session bus"));

    const std::vector<Anruf> gespielteAnrufe(anrufe.begin(), anrufe.begin() + gespielte);
    if (!laeuft)
        pruefung.fehler(QStringLiteral("winquarn is no longer running"));
    if (beobachter.abgelehnt > 0)
        pruefung.fehler(QStringLiteral("the simulator rejected %1 messages or commands, e.g. '%2'")
                            .arg(beobachter.abgelehnt)
                            .arg(beobachter.ablehnungen.join(QStringLiteral("', '"))));

    int vollstaendig = 0;
    const QString logPfad = heim.programmVerzeichnis() + QStringLiteral("/winquarn.log");
    const QString datPfad = heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat");
    const auto logSummen = ProtokollPruefen(logPfad, gespielteAnrufe, pruefung, vollstaendig);
    const auto statistik = StatistikPruefen(datPfad, pruefung);

    int unterschiede = 0;
    for (int k = 0; k < Nebenstellen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!anfangsZaehler[i] || !beobachter.zaehler[i]) {
            pruefung.fehler(QStringLiteral("the simulator did not report the counter of %1").arg(21 + k));
            ++unterschiede;
            continue;
        }
        const int geraet = *beobachter.zaehler[i];
        const int zuwachs = geraet - *anfangsZaehler[i];
        const int programmStand = statistik.empty() ? -1 : statistik.back().zaehler[i];
        const int busStand = busEinheiten ? (*busEinheiten)[i] : geraet;
        const bool gleich = zuwachs == gespielt[i] && logSummen[i] == zuwachs && programmStand == geraet
                            && busStand == geraet;
        if (!gleich) {
            ++unterschiede;
            pruefung.fehler(QStringLiteral("extension %1: device %2 (+%3), played +%4, call log +%5, "
                                           "statistics %6, bus %7")
                                .arg(21 + k)
                                .arg(geraet)
                                .arg(zuwachs)
                                .arg(gespielt[i])
                                .arg(logSummen[i])
                                .arg(programmStand)
                                .arg(busStand));
        }
    }
    int mitEinheiten = 0;
    int ausgehend = 0;
    for (const Anruf& a : gespielteAnrufe) {
        ausgehend += a.intern ? 0 : 1;
        mitEinheiten += a.einheiten > 0 ? 1 : 0;
    }
    // One row at the first read, then one for every call that changed the total.
    if (statistik.size() != static_cast<std::size_t>(1 + mitEinheiten))
        pruefung.fehler(QStringLiteral("statistics file has %1 rows, expected %2")
                            .arg(statistik.size())
                            .arg(1 + mitEinheiten));
    if (vollstaendig != ausgehend)
        pruefung.fehler(QStringLiteral("%1 completed call-log records for %2 outgoing calls")
                            .arg(vollstaendig)
                            .arg(ausgehend));

    const int gemessen = gespielte - aufwaermen;
    const double zuwachsKb = rssAnfang > 0 && rssEnde > 0 ? double(rssEnde - rssAnfang) : 0;
    const double kbProAnruf = gemessen > 0 ? zuwachsKb / gemessen : 0;
    if (rssAnfang <= 0 || rssEnde <= 0)
        pruefung.fehler(QStringLiteral("no resident set size measured"));
    else if (zuwachsKb > GrundschlupfKb + ErlaubtKbProAnruf * gemessen)
        pruefung.fehler(QStringLiteral("memory grew by %1 kB over %2 calls").arg(zuwachsKb).arg(gemessen));

    if (!optionen->behalten.isEmpty()) {
        Kopieren(logPfad, optionen->behalten, QStringLiteral("winquarn.log"));
        Kopieren(datPfad, optionen->behalten, QStringLiteral("winquarn.dat"));
        Kopieren(sim.logPfad(), optionen->behalten, QStringLiteral("quarn-sim.log"));
    }

    std::printf("calls: %d played of %d (%d outgoing, %d internal), %d completed log records\n", gespielte,
                optionen->anrufe, ausgehend, gespielte - ausgehend, vollstaendig);
    std::printf("wall time: %.1f s, per call %.0f ms (after warm-up: %.0f ms)\n", wandMs / 1000.0,
                gespielte > 0 ? wandMs / gespielte : 0.0, gemessen > 0 ? messMs / gemessen : 0.0);
    std::printf("RSS after %d warm-up calls: %ld kB, at the end: %ld kB, growth %.0f kB = %.2f kB per call "
                "(limit %.0f kB + %.1f kB per call)\n",
                aufwaermen, rssAnfang, rssEnde, zuwachsKb, kbProAnruf, GrundschlupfKb, ErlaubtKbProAnruf);
    std::printf("unit mismatches: %d extensions (device, call log, statistics file%s); statistics rows: %zu; "
                "failed checks: %d\n",
                unterschiede, programm.mitBus() ? ", session bus" : "",
                statistik.size(), pruefung.anzahl());
    std::printf("%s\n", pruefung.anzahl() == 0 ? "OK" : "FAILED");
    return pruefung.anzahl() == 0 ? 0 : 1;
}
