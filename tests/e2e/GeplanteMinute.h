#pragma once

#include "SimProzess.h"
#include "StilleFenster.h"
#include "TestUmgebung.h"
#include "link/SerielleSchnittstelle.h"
#include "model/KonfigurationsAbbild.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// The real program against quarn-sim, its clock moved by WINQUARN_UHR_VERSATZ so that a
// scheduled minute comes a few seconds after the start instead of at a real time of day.
class GeplanteMinute : public ::testing::Test
{
protected:
    explicit GeplanteMinute(QStringList simOptionen = {QStringLiteral("--fast")}) : sim(std::move(simOptionen)) {}

    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    // Reads the simulator's memory over its pty, as a second program would.
    bool Lesen(KonfigurationsAbbild& abbild)
    {
        SerielleSchnittstelle leitung;
        if (!leitung.Oeffnen(QStringLiteral("COM1"), sim.ptyPfad()))
            return false;
        StilleSequenzen s{leitung, abbild};
        const bool gelesen = s.Lesen();
        leitung.Schliessen();
        return gelesen;
    }

    // The image as a configuration file the schedule can load.
    static bool Speichern(const KonfigurationsAbbild& abbild, const QString& datei)
    {
        QFile qrn(datei);
        if (!qrn.open(QIODevice::WriteOnly))
            return false;
        const auto laenge = qsizetype(abbild.Daten().size());
        return qrn.write(reinterpret_cast<const char*>(abbild.Daten().data()), laenge) == laenge;
    }

    // The settings that load datei and wake extension 23 in the same minute: a whole minute
    // at least a minute ahead, which the program's clock reaches about eight seconds after
    // its start, well after its first read.
    void EinstellungenSchreiben(const QString& datei, bool wecken = true)
    {
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QDateTime ziel = QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute())).addSecs(120);
        versatz = jetzt.secsTo(ziel) - 8;
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n"
                                        "[Zeitpunkt1]\nZeit=%2\nDatei=%3\nMo-Fr=Ja\nSa-So=Ja\n"
                                        "[Wecken]\nNebenstelle 23=%4\nNebenstelle 23, Zeit=%2\n")
                             .arg(sim.ptyPfad(), ziel.toString(QStringLiteral("HHmm")), datei,
                                  wecken ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    }

    bool ProgrammStarten(const QStringList& worte)
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("WINQUARN_UHR_VERSATZ"), QString::number(versatz));
        programm.setProcessEnvironment(umgebung);
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARN_BIN), worte);
        return programm.waitForStarted(5000);
    }

    TestHeim heim;
    SimProzess sim;
    QProcess programm;
    qint64 versatz = 0;
};
