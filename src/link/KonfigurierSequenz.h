#pragma once

#include "KonfigurierFenster.h"
#include "ProtokollZustand.h"

#include <QObject>

#include <functional>

class KonfigurationsAbbild;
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

    // zustandSetzen sets the program's protocol state; warte is the pause (Warte, unless a
    // test puts its own clock in place; it should then give the Uebertragung the same).
    KonfigurierSequenz(Uebertragung& uebertragung, KonfigurationsAbbild& abbild,
                       KonfigurierFenster& fenster,
                       std::function<void(ProtokollZustand)> zustandSetzen,
                       std::function<void(int)> warte = {}, QObject* parent = nullptr);

    // The whole sequence, password prompt first; returns when everything has been sent.
    // A call while a transfer (or its prompt) is running does nothing, and so does one
    // before any configuration has been read or loaded: an empty image would wipe the
    // device's configuration.
    void OnSchreibenClick();

    // True from the password prompt until the controls are given back. Every other
    // sender must keep still meanwhile, or its frames would land inside the transfer.
    bool Laeuft() const { return laeuft_; }

    // Payload bytes the transfer sends, which is the progress bar's maximum.
    static int FortschrittMaximum(int firmwareNummer, int anzahlAnschluesse, int satzLaenge,
                                  bool einheiten);

private:
    void Uebertragen();
    void GrundkonfigurationSenden();
    void AnschlussSenden(int k);
    void EinheitenSenden();
    int Pause() const;

    Uebertragung& uebertragung_;
    KonfigurationsAbbild& abbild_;
    KonfigurierFenster& fenster_;
    std::function<void(ProtokollZustand)> zustandSetzen_;
    std::function<void(int)> warte_;
    bool laeuft_ = false;
    int fortschritt_ = 0;
};
