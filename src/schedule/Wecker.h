#pragma once

#include "link/Warte.h"
#include "views/FormularSpalten.h"
#include "zeitplan/Weckdienst.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Einstellungen;
class Leitungsfuehrung;
class QCheckBox;
class QLineEdit;
class SequenzAnzeige;
class Uebertragung;

// The alarm clock's page "Wecker": its eight rows, their place in the settings file, and
// the ringing of the extensions due at a minute (Weckdienst), which reads the rows as they
// stand at that minute.
class Wecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKlingelTakte = Weckdienst::kKlingelTakte;
    static constexpr int kNachrichtPauseMs = Weckdienst::kNachrichtPauseMs;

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
    void Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten) { dienst_.Sekunde(jetzt, neueMinuten); }
    // Shared handler of the eight boxes and the eight time fields: writes all sixteen keys.
    void WeckerDatenClick();

    bool Klingelt() const { return dienst_.Klingelt(); }

    // The clock of the pause after each message; the real one unless a test counts instead.
    void WarteSetzen(Warte::Uhr uhr) { dienst_.WarteSetzen(std::move(uhr)); }

signals:
    // A settings write was refused; the text names the file.
    void einstellungsFehler(const QString& text);

private:
    std::array<Weckauftrag, 8> Auftraege() const;

    std::function<bool()> erstesLesenFertig_;
    QString iniDateiname_;
    JeAnschluss<QCheckBox> wecken_{};
    JeAnschluss<QLineEdit> weckzeit_{};
    Weckdienst dienst_;
};
