#pragma once

#include <QObject>

class Leitung;
class QCloseEvent;
class QWidget;
class Taskleiste;

// How the program ends: closing the window only puts it away (it keeps reading and
// watching in the tray); "Beenden" and the tray's "Schließen" end it and close the port.
class ProgrammEnde : public QObject
{
    Q_OBJECT

public:
    ProgrammEnde(QWidget& fenster, Leitung& leitung, Taskleiste& taskleiste, QObject* parent = nullptr);

    bool BeendenAngefordert() const { return beendenAngefordert_; }
    // The desktop session ends while the program sits in the tray: from then on nothing
    // the telephone system sends is handled any more.
    bool WindowsBeendet() const { return windowsBeendet_; }

    // The window's close event, whoever asked for it (title bar, Alt+F4, automatic close).
    void OnClose(QCloseEvent& ereignis);

public slots:
    // "Beenden": those who must say goodbye to the device (diagnostic mode) are told
    // first through beendenAngefordert, then the program ends.
    void BeendenButtonClick();
    // "Schließen" in the tray menu: ends the program without sending anything.
    void PopupItemSchliessenClick();
    // The desktop session is ending (the session manager asks to save data).
    void SitzungEndet();

signals:
    // Sent by "Beenden" before anything is closed; handlers may still use the line.
    void beendenAngefordert();
    // The last moment before the port closes: write what must survive the run.
    void programmEndet();

private:
    void Beenden();

    QWidget& fenster_;
    Leitung& leitung_;
    Taskleiste& taskleiste_;
    bool beendenAngefordert_ = false;
    bool windowsBeendet_ = false;
};
