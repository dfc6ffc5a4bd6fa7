#pragma once

#include "KonfigurierVorgaben.h"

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

    // warte is the pause (Warte, unless a test puts its own clock in place; it should then
    // give the Uebertragung the same).
    KonfigurierSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung,
                       KonfigurationsAbbild& abbild, SequenzAnzeige& anzeige,
                       KonfigurierVorgaben& vorgaben, std::function<void(int)> warte = {},
                       QObject* parent = nullptr);

    // The whole sequence, password prompt first; returns when everything has been sent.
    // A call while another sequence holds the line does nothing, and so does one while
    // the image holds no complete configuration: a partly read image would reset the
    // device's extensions to whatever the missing blocks left behind.
    void OnSchreibenClick();

    // Payload bytes the transfer sends, which is the progress bar's maximum.
    static int FortschrittMaximum(int firmwareNummer, int anzahlAnschluesse, int satzLaenge,
                                  bool einheiten);

private:
    void Uebertragen();
    void GrundkonfigurationSenden();
    void AnschlussSenden(int k);
    void EinheitenSenden();
    int Pause() const;

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    KonfigurationsAbbild& abbild_;
    SequenzAnzeige& anzeige_;
    KonfigurierVorgaben& vorgaben_;
    std::function<void(int)> warte_;
    int fortschritt_ = 0;
};
