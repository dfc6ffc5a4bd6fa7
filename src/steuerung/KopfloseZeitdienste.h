#pragma once

#include "Ereignis.h"
#include "StilleAnzeige.h"

#include "zeitplan/Minutenfolge.h"
#include "zeitplan/Weckdienst.h"
#include "zeitplan/Zeitplan.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class KopfloseAnlage;
class Uhr;

// The alarm clock and the time control of the headless recorder, from the window's
// settings file, on the run's one-second timer. A due row of the time control would need
// the password, when one is set, and nobody is there to type it: such a row is not sent
// but reported. Each ringing and each row is an event.
class KopfloseZeitdienste : public QObject
{
    Q_OBJECT

public:
    // bereit: the device has been read and this process holds the line; before that, and
    // while another program holds it, nothing falls due here.
    KopfloseZeitdienste(KopfloseAnlage& anlage, std::function<bool()> bereit, QObject* parent = nullptr);
    ~KopfloseZeitdienste() override;

    // The rows of both pages and the activation code, from the settings file as it is now:
    // the window may have changed them while it held the line.
    void Lesen();

signals:
    void ereignis(const Ereignis& ereignis);

private:
    // One tick: the clock read once, each new minute looked at once.
    void Sekunde();
    void Uebertragen(const QString& datei);
    void Melden(const QString& text);

    KopfloseAnlage& anlage_;
    std::function<bool()> bereit_;
    StilleAnzeige anzeige_;
    std::unique_ptr<Uhr> uhr_;
    Minutenfolge minuten_;
    std::array<Weckauftrag, 8> weckauftraege_{};
    std::array<ZeitZeile, 6> zeilen_{};
    Weckdienst wecker_;
};
