#pragma once

#include "link/Ablauf.h"
#include "link/Ausloeser.h"
#include "link/Nachrichten.h"
#include "link/Warte.h"
#include "views/FormularSpalten.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <functional>

class Einstellungen;
class Leitungsfuehrung;
class QCheckBox;
class QLineEdit;
class SequenzAnzeige;
class Uebertragung;

// The alarm clock: the page "Wecker", its settings, and the tick step that makes the
// telephone system ring the extensions due at a minute for ten seconds, through the ringer
// switch of its diagnostic mode. The ringing is a job on the line; one due while the line
// is busy rings when it is free, once.
class Wecker : public QObject
{
    Q_OBJECT

public:
    // Seconds the extensions ring, counted by the ticks in the wall time that has passed.
    static constexpr int kKlingelTakte = 10;
    // After the second frame of every message.
    static constexpr int kNachrichtPauseMs = 100;

    struct Teile
    {
        // The page "Wecker", whose form declares the columns of boxes and times.
        const QWidget& seite;
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        SequenzAnzeige& anzeige;
        // Where the alarm settings are saved.
        QString iniDateiname;
        // The first read is complete; before that no alarm rings and the settings are
        // not written.
        std::function<bool()> erstesLesenFertig;
    };

    explicit Wecker(const Teile& teile, QObject* parent = nullptr);

    // Fills the rows and takes the activation code from the settings file at start.
    void Lesen(const Einstellungen& einstellungen);
    // One tick of the one-second timer: the time read for it and the wall-clock minutes
    // new at this tick.
    void Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten);
    // Shared handler of the eight boxes and the eight time fields: writes all sixteen keys.
    void WeckerDatenClick();

    bool Klingelt() const { return klingelnd_.any(); }

    // The clock of the pause after each message; the real one unless a test counts instead.
    void WarteSetzen(Warte::Uhr uhr) { uhr_ = std::move(uhr); }

signals:
    // A settings write was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    void WeckerPruefen(const QDateTime& minute);
    // The ringing job: the ringer on, the seconds of ringing, the ringer off.
    Ablauf Klingeln();
    Ablauf Leerlauf();
    Ablauf Senden(Doppelrahmen nachricht);

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    SequenzAnzeige& anzeige_;
    std::function<bool()> erstesLesenFertig_;
    Warte::Uhr uhr_;
    QString iniDateiname_;
    Freischaltcode freischaltcode_{};
    JeAnschluss<QCheckBox> wecken_{};
    JeAnschluss<QLineEdit> weckzeit_{};
    // Due and waiting for the line, then ringing.
    std::bitset<8> faellig_;
    std::bitset<8> klingelnd_;
    int restSekunden_ = 0;
    QDateTime letzterTakt_;
    // The ringing is over: its seconds have passed, or the program ends.
    Ausloeser ausklingeln_;
};
