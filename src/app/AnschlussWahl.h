#pragma once

#include <QMetaObject>
#include <QString>

class Leitung;
class SequenzAnzeige;

// Opens the serial port under its user-visible name ("COM1".."COM4") on the device the
// settings file names for it, and reports a failure with the message that says why.
class AnschlussWahl
{
public:
    // A port on the network reports the end of its opening and its loss later, with the
    // messages of both.
    AnschlussWahl(Leitung& leitung, SequenzAnzeige& anzeige, QString iniDateiname);
    ~AnschlussWahl();
    AnschlussWahl(const AnschlussWahl&) = delete;
    AnschlussWahl& operator=(const AnschlussWahl&) = delete;

    // Before a read: a port that was closed meanwhile (adapter unplugged, a start that
    // could not open it) is opened anew. False, with the message, when that fails. A
    // port on the network that is still connecting counts as opened: the jobs wait for it.
    bool Sicherstellen();
    // The same without a message: a port tried again and again is said lost once.
    bool Versuchen();
    // Another port: the old one is closed, the new one opened. False, with the message,
    // when it cannot be opened; the name stays, so that later reports quote it.
    bool Wechseln(const QString& anschluss);

private:
    bool Oeffnen(const QString& anschluss);
    void Melden(int nummer, const QString& text);


    Leitung& leitung_;
    SequenzAnzeige& anzeige_;
    QString iniDateiname_;
    QMetaObject::Connection geoeffnet_;
    QMetaObject::Connection verloren_;
};
