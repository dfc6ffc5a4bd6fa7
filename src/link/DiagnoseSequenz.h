#pragma once

#include "DiagnoseZustand.h"
#include "Nachrichten.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

struct Anschlusswerte;
class Uebertragung;

// Diagnostic mode on the line: switching the device in and out of it, and turning the
// records it then sends into lamp, number and connection reports for the window. The
// protocol state belongs to the line's owner; this class only says which state to set.
class DiagnoseSequenz : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPauseNachEinMs = 100;
    static constexpr int kPauseVorGebuehrenMs = 2000;

    DiagnoseSequenz(Uebertragung& uebertragung, Freischaltcode freischaltcode,
                    std::function<void(ProtokollZustand)> zustandSetzen, const Anschlusswerte& werte,
                    QObject* parent = nullptr);

    // The pause used; Warte unless a test puts a clock of its own in place.
    void WarteSetzen(std::function<void(int)> warte) { warte_ = std::move(warte); }

    DiagnoseZustand& Zustand() { return zustand_; }

    void DiagnoseEin();
    // pauseMs: 100 on a page change, 0 when quitting.
    void DiagnoseAus(int pauseMs);

    // A block received in pzDiagnose.
    void Empfangen(const QByteArray& block);

signals:
    // Every block, before it is looked at: the window alerts from the tray.
    void blockEmpfangen();
    void lampeGeaendert(int zeile, int spalte, bool an);
    // Text of LabelNummer21..28 for extension index 0..7.
    void nummerGeaendert(int nebenstelle, const QString& text);
    // A connection record: call-log start and a row of VerbindungsListView. nebenstelle
    // is the index 0..7, eintrag the row, counted in the order rows are added.
    void verbindungBegonnen(int nebenstelle, const QDateTime& beginn, const QString& nummer, const QString& name,
                            int eintrag);
    // The open connection's exchange line is free: the device has been taken out of
    // diagnostic mode and given its pause; the charges are to be read now, and
    // diagnostic mode resumed after that read.
    void gebuehrenLesen();

private:
    void melden(const DiagnoseEreignis& ereignis);

    Uebertragung& uebertragung_;
    Freischaltcode freischaltcode_;
    std::function<void(ProtokollZustand)> zustandSetzen_;
    std::function<void(int)> warte_;
    DiagnoseZustand zustand_;
};
