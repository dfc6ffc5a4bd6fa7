#pragma once

#include "link/Nachrichten.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Einstellungen;
class Leitungsfuehrung;
class QCheckBox;
class QDateTime;
class QLineEdit;
class QPushButton;
class SequenzAnzeige;
class Uebertragung;
namespace Ui {
class TabSheetWecker;
}

// The alarm clock: the page "Wecker", its settings, and the tick step that makes the
// telephone system ring the extensions due at this minute for ten seconds, through the
// ringer switch of its diagnostic mode.
class Wecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKlingelMs = 10000;
    // After the second frame of every message.
    static constexpr int kNachrichtPauseMs = 100;

    struct Teile
    {
        Ui::TabSheetWecker& seite;
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        SequenzAnzeige& anzeige;
        // Disabled while any sequence runs.
        QPushButton& lesenButton;
        // The first read is complete; before that the settings are not written.
        std::function<bool()> erstesLesenFertig;
    };

    explicit Wecker(const Teile& teile, QObject* parent = nullptr);

    // Fills the rows and takes the activation code from the settings file at start;
    // later writes go to the same file.
    void Lesen(const Einstellungen& einstellungen);
    // One tick of the one-second timer, with the time read for this tick.
    void Sekunde(const QDateTime& jetzt);
    // The alarm check for the minute "HHmm".
    void WeckerPruefen(const QString& uhrzeit);
    // Shared handler of the eight boxes and the eight time fields: writes all sixteen keys.
    void WeckerDatenClick();

    // The pause after each message and the ten seconds of ringing; Warte unless a test
    // counts them instead.
    void WarteSetzen(std::function<void(int)> warte) { warte_ = std::move(warte); }

signals:
    // A settings write was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    void Senden(const Doppelrahmen& nachricht);

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    SequenzAnzeige& anzeige_;
    QPushButton& lesenButton_;
    std::function<bool()> erstesLesenFertig_;
    std::function<void(int)> warte_;
    QString iniDateiname_;
    Freischaltcode freischaltcode_{};
    std::array<QCheckBox*, 8> wecken_{};
    std::array<QLineEdit*, 8> weckzeit_{};
};
