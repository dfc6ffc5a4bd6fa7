#pragma once

#include "SpeicherLeitung.h"
#include "TestUmgebung.h"
#include "app/HauptFenster.h"
#include "link/ProtokollZustand.h"
#include "link/SerielleGeraete.h"
#include "views/Seiten.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The real main window in a private home, as the window tests build it: on the in-memory
// line, where the test plays the telephone system, or on the real serial port; the
// one-second timer stopped and the clock standing at jetzt, so that the test drives time
// tick by tick.
class FensterFixture : public ::testing::Test
{
protected:
    // The window goes before the derived fixture's members it may still reach: the clock,
    // a pseudo-terminal, a prompt, a counter in a lambda.
    void TearDown() override { fenster.reset(); }

    // The settings of a window on COM2, which leads to the in-memory line: the lines of
    // section "Allgemein" after the port, then further sections as they are.
    static QString IniText(const QString& allgemein = {}, const QString& weitere = {});

    // Builds the window on the in-memory line, optionally with the serial devices it sees.
    void Bauen();
    void Bauen(GeraeteQuelle geraete);
    // Builds the window on the real serial port.
    void OhneLeitungBauen();
    // Starts the window as the program start does, with these command-line words.
    void Oeffnen(const QStringList& worte = {});
    // The pauses of the sender, the diagnostic switch and the alarm are skipped.
    void PausenUeberspringen();

    // The device answers a whole read: base, terminal and charge block.
    void Lesen(int firmwareHaupt = 2, int firmwareNeben = 0, int anschluesse = 8);
    void Ticks(int anzahl);
    void SeiteAnklicken(Hauptseite seite);

    int Anfragen() const { return int(leitung->schreibvorgaenge().size()); }
    QString Meldetext() const;
    ProtokollZustand Zustand() const;
    bool LesenFrei() const;
    QString IniWert(const QString& abschnitt, const QString& schluessel) const;

    TestHeim heim;
    // In the middle of a minute: on the real clock a test that happens to run at second 0
    // or 1 gets the alarm check's frames between the ones it counts.
    QDateTime jetzt{QDate(2026, 3, 4), QTime(10, 15, 30)};
    SpeicherLeitung* leitung = nullptr;
    std::unique_ptr<THauptFenster> fenster;

private:
    void UhrAnhalten();
};
