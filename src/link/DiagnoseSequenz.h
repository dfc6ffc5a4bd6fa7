#pragma once

#include "Ablauf.h"
#include "DiagnoseZustand.h"
#include "Nachrichten.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

struct Anschlusswerte;
class Leitungsfuehrung;
class Uebertragung;

// Diagnostic mode on the line: switching the device in and out of it, and turning the
// records it then sends into lamp, number and connection reports for the window. The
// switching frames go out with the line held, so that no other sequence cuts into them.
class DiagnoseSequenz : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPauseNachEinMs = 100;

    // Registers the handler of the blocks received in pzDiagnose with the line owner.
    // kurzwahlen: the speed dials that the numbers of the records are named after.
    DiagnoseSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung, Freischaltcode freischaltcode,
                    const Anschlusswerte& werte, const Kurzwahlverzeichnis& kurzwahlen, QObject* parent = nullptr);


    DiagnoseZustand& Zustand() { return zustand_; }
    // The last frames sent switched the device into diagnostic mode.
    bool Ein() const { return ein_; }

    // Both refuse, sending nothing, while another sequence holds the line. The pauses
    // follow the clock of the Uebertragung.
    Ablauf DiagnoseEin();
    // pauseMs: 100 on a page change, 0 when quitting, 2000 before a charge read.
    Ablauf DiagnoseAus(int pauseMs);

    // A block received in pzDiagnose.
    void Empfangen(const QByteArray& block);

signals:
    // Every block, before it is looked at: the window alerts from the tray.
    void blockEmpfangen();
    void lampeGeaendert(int zeile, int spalte, bool an);
    // Text of LabelNummer21..28 for extension index 0..7.
    void nummerGeaendert(int nebenstelle, const QString& text);
    // A connection record: call-log start and a row of VerbindungsListView. nebenstelle
    // is the index 0..7; amtsleitung 0 (Amt1), 1 (Amt2) or DiagnoseZustand::kKeineAmtsleitung.
    void verbindungBegonnen(int nebenstelle, const QDateTime& beginn, const QString& nummer, const QString& name,
                            int amtsleitung);
    // Exchange line amtsleitung (0 Amt1, 1 Amt2) of a recorded call is free: the charges
    // of that call are to be read.
    void gespraechBeendet(int amtsleitung);

private:
    Ablauf Schalten(ProtokollZustand zustand, Doppelrahmen nachricht, int pauseMs);
    void Melden(const DiagnoseEreignis& ereignis);

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    Freischaltcode freischaltcode_;
    DiagnoseZustand zustand_;
    bool ein_ = false;
};
