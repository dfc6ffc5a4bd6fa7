// How long the program takes to end, and what it leaves the device in: starts the real
// winquarn against quarn-sim (real pacing, offscreen, temporary home) and ends it with
// SIGTERM, as a shutdown does, at three moments: in diagnostic mode, while the alarm clock
// rings an extension (its clock moved to just before the alarm's minute), and while a
// transfer of a scheduled configuration runs. Prints the time from the signal to the end,
// the exit code and what the device saw after the signal. The limit is 15 s.
// Usage: bench_beenden

#include "SimProzess.h"
#include "StilleFenster.h"
#include "TestUmgebung.h"
#include "link/SerielleSchnittstelle.h"
#include "model/KonfigurationsAbbild.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>

namespace {

struct Fall
{
    const char* name;
    QStringList worte;
    // The simulator's message after which the signal comes.
    QString ausloeser;
    bool wecken;
    bool zeitsteuerung;
};

bool Messen(const Fall& fall)
{
    TestHeim heim;
    SimProzess sim{{}};
    if (!sim.starten())
        return false;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QDateTime ziel = QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute())).addSecs(120);
    const QString minute = ziel.toString(QStringLiteral("HHmm"));
    QString ini = QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad());
    if (fall.wecken)
        ini += QStringLiteral("[Wecken]\nNebenstelle 23=Ja\nNebenstelle 23, Zeit=%1\n").arg(minute);
    if (fall.zeitsteuerung) {
        // The device's own configuration, read as a second program would.
        KonfigurationsAbbild abbild;
        SerielleSchnittstelle leitung;
        if (!leitung.Oeffnen(QStringLiteral("COM1"), sim.ptyPfad()))
            return false;
        StilleSequenzen stille{leitung, abbild};
        const bool gelesen = stille.Lesen();
        leitung.Schliessen();
        QFile qrn(heim.pfad() + QStringLiteral("/tag.qrn"));
        if (!gelesen || !qrn.open(QIODevice::WriteOnly))
            return false;
        qrn.write(reinterpret_cast<const char*>(abbild.Daten().data()), qsizetype(abbild.Daten().size()));
        qrn.close();
        ini += QStringLiteral("[Zeitpunkt1]\nZeit=%1\nDatei=%2\nMo-Fr=Ja\nSa-So=Ja\n").arg(minute, qrn.fileName());
    }
    heim.schreibeIni(ini);

    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("WINQUARN_UHR_VERSATZ"), QString::number(jetzt.secsTo(ziel) - 8));
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(WINQUARN_BIN), fall.worte);
    if (!programm.waitForStarted(5000) || !sim.warteAufMeldung(QStringLiteral("read charge"), 15000)
        || !sim.warteAufMeldung(fall.ausloeser, 60000)) {
        std::printf("%-28s did not reach \"%s\"\n", fall.name, qPrintable(fall.ausloeser));
        programm.kill();
        programm.waitForFinished(5000);
        return false;
    }
    const qsizetype vorher = sim.meldungen().size();
    QElapsedTimer uhr;
    uhr.start();
    ::kill(pid_t(programm.processId()), SIGTERM);
    const bool geendet = programm.waitForFinished(30000);
    const qint64 ms = uhr.elapsed();
    if (!geendet)
        programm.kill();
    const QStringList danach = sim.meldungen().mid(vorher);
    std::printf("%-28s %6lld ms  exit %d  %s  device after the signal: %s\n", fall.name, ms, programm.exitCode(),
                geendet && ms <= 15000 && programm.exitCode() == 0 ? "ok" : "OVER THE LIMIT",
                qPrintable(danach.join(QStringLiteral(", "))));
    return geendet && ms <= 15000 && programm.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const Fall faelle[] = {
        {"im Diagnosemodus", {QStringLiteral("DIAGNOSE")}, QStringLiteral("diag on"), false, false},
        {"waehrend des Klingelns", {}, QStringLiteral("ring 23 on"), true, false},
        {"waehrend einer Uebertragung", {}, QStringLiteral("write base"), false, true},
    };
    bool alle = true;
    for (const Fall& fall : faelle)
        alle = Messen(fall) && alle;
    return alle ? 0 : 1;
}
