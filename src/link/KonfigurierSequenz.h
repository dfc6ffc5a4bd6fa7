#pragma once

#include "Ablauf.h"
#include "KonfigurierVorgaben.h"
#include "Warte.h"

#include <QObject>

#include <functional>

class KonfigurationsAbbild;
class Leitungsfuehrung;
class SequenzAnzeige;
class Uebertragung;

// "Konfigurieren": writes the image back into the telephone system, the base block, one
// record per extension, the end message and, when asked for, the charge units. Nothing
// is awaited from the device; the pauses between the messages are all the device gets.
class KonfigurierSequenz : public QObject
{
    Q_OBJECT

public:
    // Pause after the base block, after every record and after the end message.
    static constexpr int kPauseMs = 100;
    static constexpr int kPauseAltMs = 1000;
    // Before the controls are given back, so that the device has taken the last group.
    static constexpr int kNachlaufMs = 250;
    static constexpr int kFortschrittStandard = 100;

    // The pauses follow the clock of the Uebertragung.
    KonfigurierSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung,
                       KonfigurationsAbbild& abbild, SequenzAnzeige& anzeige,
                       KonfigurierVorgaben& vorgaben, QObject* parent = nullptr);

    // "Konfigurieren": the password prompt first, then the transfer as a job on the line.
    // Nothing happens while the image holds no complete configuration: a partly read image
    // would reset the device's extensions to whatever the missing blocks left behind.
    void OnSchreibenClick();
    // The prompt alone, asked before a transfer is queued so that it holds no line while it
    // waits; a wrong password is reported. bescheid follows when the prompt has closed.
    void PasswortPruefen(KonfigurierVorgaben::Bescheid bescheid);
    // The transfer without a prompt; ends when everything has been sent. Does nothing
    // while another sequence holds the line or the image is incomplete.
    Ablauf Konfigurieren();

    // Payload bytes the transfer sends, which is the progress bar's maximum.
    static int FortschrittMaximum(int firmwareNummer, int anzahlAnschluesse, int satzLaenge,
                                  bool einheiten);

private:
    Ablauf Uebertragen();
    Ablauf GrundkonfigurationSenden();
    Ablauf AnschlussSenden(int k);
    Ablauf EinheitenSenden();
    Warte Pausieren(int millisekunden) const;
    int Pause() const;
    int SatzLaenge() const;

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    KonfigurationsAbbild& abbild_;
    SequenzAnzeige& anzeige_;
    KonfigurierVorgaben& vorgaben_;
    int fortschritt_ = 0;
    bool fragt_ = false;
};
