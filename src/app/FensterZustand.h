#pragma once

#include <QString>

#include <array>

// State of the main window that several subsystems read and change. It lives in the
// window object and is touched only on the window's thread. The values below are the
// ones the program starts with before the settings file has been read; they are also
// what stays in force when the start-up stops early at a port message.
struct FensterZustand
{
    // Path of the settings file in use; every reader and writer opens this path.
    QString IniDateiname;
    // User-visible port name ("COM1".."COM4", or whatever the settings file held).
    QString Anschluss;

    int TimeOut = 10;            // seconds a read request may wait for its answer
    int TimeOutZaehler = -1;     // countdown of that wait; <= 0: not running
    bool ErsterVersuch = true;   // no answer missed since start: the first miss is retried
    int StartWartezeit = 1;      // seconds of pause before that one retry (1..30)
    int ZyklusDauer = 60;        // seconds between cyclic re-reads
    int ZyklusZaehler = 60;      // seconds to the next cyclic re-read
    int SchliessZaehler = -1;    // countdown to the automatic close of an AUTOENDE run
    int ZeitsteuerungSperre = 0; // seconds the time control leaves its rows alone
    bool BeendenAngefordert = false; // the next close ends the program
    bool DiagnoseAktiv = false;
    bool AutoEnde = false;
    bool ZyklischStart = false;  // initial state of ZyklischNeuLesen
    bool DiagnoseNachLesen = false;
    bool WindowsBeendet = false; // received data are ignored from now on
    bool IconStart = false;      // start option ICON: the window is not shown at start
    bool VerkehrProtokollieren = false; // start option DEBUG: log the serial traffic

    // The first complete read has been received; the time control and the saving of
    // alarm settings wait for it.
    bool MessageHookAktiv = false;

    bool SicherungFaellig = true;     // the statistics file is due for its backup
    bool DruckNachKurzwahlen = false; // print the speed dials once they have been read
    int OffeneVerbindung = 0;         // connection record still waiting for its charges
    bool ZiffernGewaehlt = false;

    // Charge accounting: earlier units and costs per extension (index 1..8 = 21..28,
    // index 0 unused) and the price of one unit.
    std::array<int, 9> AlteEinheiten{};
    std::array<double, 9> AlteKosten{};
    double Einheitenpreis = 0.0;

    // Dialled numbers of the speed dials as the settings file holds them, index 1..60
    // for 301..360 (index 0 unused).
    std::array<QString, 61> KurzwahlRufnummern;
};
