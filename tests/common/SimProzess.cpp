/*
 * Runs the simulator as a child process and judges it by the log it writes. The first line on its
 * standard output names the pseudo-terminal to connect to, so starten must succeed before ptyPfad_
 * means anything. Commands go to its standard input. The queries read the whole log file afresh,
 * and the waiting methods repeat that until enough matching lines are found or time runs out.
 */
#include "SimProzess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

SimProzess::SimProzess(QStringList optionen)
    : optionen_(std::move(optionen))
{
    // Error output goes straight to the test's own, which leaves standard output to the line with
    // the path.
    prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimProzess::~SimProzess()
{
    stoppen();
}

QString SimProzess::logPfad() const
{
    return verzeichnis_.filePath(QStringLiteral("quarn-sim.log"));
}

bool SimProzess::starten(int wartezeitMs)
{
    prozess_.start(QStringLiteral(QUARN_SIM_BIN), QStringList{QStringLiteral("--log"), logPfad()} + optionen_);
    if (!prozess_.waitForStarted(wartezeitMs))
        return false;
    const QDeadlineTimer frist(wartezeitMs);
    // Waits for a complete line, since a path cut short would name the wrong device. The remaining
    // time shrinks with each round, so the loop as a whole keeps to one deadline.
    while (!prozess_.canReadLine()) {
        if (frist.hasExpired() || !prozess_.waitForReadyRead(static_cast<int>(frist.remainingTime())))
            return false;
    }
    ptyPfad_ = QString::fromLocal8Bit(prozess_.readLine()).trimmed();
    return !ptyPfad_.isEmpty();
}

void SimProzess::stoppen()
{
    // Makes a second call harmless, such as the destructor's after a test has stopped the
    // simulator itself.
    if (prozess_.state() == QProcess::NotRunning)
        return;
    prozess_.terminate();
    if (!prozess_.waitForFinished(5000)) {
        prozess_.kill();
        prozess_.waitForFinished(2000);
    }
}

bool SimProzess::warteAufEnde(int wartezeitMs)
{
    // waitForFinished returns false for a process that is no longer running, so an end that came
    // earlier is checked first.
    return prozess_.state() == QProcess::NotRunning || prozess_.waitForFinished(wartezeitMs);
}

bool SimProzess::laeuft() const
{
    return prozess_.state() == QProcess::Running;
}

void SimProzess::befehl(const QString& zeile)
{
    prozess_.write(zeile.toUtf8() + '\n');
    // Pushes the command out now, without relying on an event loop to run.
    prozess_.waitForBytesWritten(1000);
}

// Splits a line at its first two blanks: "12.5 rx 41 0D" gives ms 12.5, art "rx" and text "41 0D".
// A line with one blank has an empty text, and one with none is skipped. A file that cannot be
// opened gives an empty list.
QList<SimLogZeile> SimProzess::logLesen(const QString& pfad)
{
    QList<SimLogZeile> zeilen;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return zeilen;
    while (!datei.atEnd()) {
        const QString zeile = QString::fromUtf8(datei.readLine()).trimmed();
        const qsizetype ersterRaum = zeile.indexOf(QLatin1Char(' '));
        if (ersterRaum < 0)
            continue;
        const qsizetype zweiterRaum = zeile.indexOf(QLatin1Char(' '), ersterRaum + 1);
        SimLogZeile z;
        z.ms = zeile.left(ersterRaum).toDouble();
        z.art = zeile.mid(ersterRaum + 1, zweiterRaum < 0 ? -1 : zweiterRaum - ersterRaum - 1);
        z.text = zweiterRaum < 0 ? QString() : zeile.mid(zweiterRaum + 1);
        zeilen.append(z);
    }
    return zeilen;
}

QList<SimLogZeile> SimProzess::logZeilen() const
{
    return logLesen(logPfad());
}

QStringList SimProzess::meldungen() const
{
    QStringList texte;
    for (const SimLogZeile& z : logZeilen())
        if (z.art == QLatin1String("msg"))
            texte.append(z.text);
    return texte;
}

QStringList SimProzess::meldungen(const QString& enthaelt) const
{
    return meldungen().filter(enthaelt);
}

bool SimProzess::warteAufMeldung(const QString& enthaelt, int wartezeitMs, int anzahl) const
{
    return warteAufLog(QStringLiteral("msg"), enthaelt, wartezeitMs, anzahl);
}

// Counts from the start of the log, not from the call, so an older entry satisfies it at once; to
// wait for a second one, pass anzahl 2. The log is read before the deadline is checked, so even a
// wait of 0 looks once.
bool SimProzess::warteAufLog(const QString& art, const QString& enthaelt, int wartezeitMs, int anzahl) const
{
    const QDeadlineTimer frist(wartezeitMs);
    for (;;) {
        int gefunden = 0;
        for (const SimLogZeile& z : logZeilen())
            if (z.art == art && z.text.contains(enthaelt))
                ++gefunden;
        if (gefunden >= anzahl)
            return true;
        if (frist.hasExpired())
            return false;
        // The program's conversations run meanwhile, with their timers on time.
        QTest::qWait(10);
    }
}

QList<SimByte> SimProzess::bytes(const QString& art) const
{
    QList<SimByte> liste;
    for (const SimLogZeile& z : logZeilen()) {
        if (z.art != art)
            continue;
        // The bytes of one log line all carry that line's time: "41 0D" at 12.5 gives 0x41 and
        // 0x0D, both at 12.5.
        for (const QString& hex : z.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            liste.append({z.ms, static_cast<quint8>(hex.toUInt(nullptr, 16))});
    }
    return liste;
}

QList<SimByte> SimProzess::empfangeneBytes() const
{
    return bytes(QStringLiteral("rx"));
}

QList<SimByte> SimProzess::gesendeteBytes() const
{
    return bytes(QStringLiteral("tx"));
}

// Only the first log line counts, and it must be of kind "start". With "realtime_ms=1700" among
// its words the result is 1700; an empty log, another kind or a missing word gives -1.
qint64 SimProzess::startEchtzeitMs() const
{
    const auto zeilen = logZeilen();
    if (zeilen.isEmpty() || zeilen.first().art != QLatin1String("start"))
        return -1;
    static const QLatin1String schluessel("realtime_ms=");
    for (const QString& teil : zeilen.first().text.split(QLatin1Char(' ')))
        if (teil.startsWith(schluessel))
            return teil.mid(schluessel.size()).toLongLong();
    return -1;
}
