#pragma once

#include <QObject>
#include <QTimer>

class AntwortUeberwachung;
class Leitung;
class Leitungsfuehrung;
class QCloseEvent;
class QWidget;
class SequenzAnzeige;
class Taskleiste;

// How the program ends: closing the window only puts it away (it keeps reading and
// watching in the tray). "Beenden", the tray's "Schließen", the end of the desktop session
// and the signals of a shutdown all end it the same way: nothing new starts, the running
// conversation with the device comes to its safe end (a transfer however long it takes,
// a wait for an answer at most 15 seconds), diagnostic mode is left, and the port is closed.
class ProgrammEnde : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFristMs = 15000;

    // antwort: whether the running job waits for the device, which is what the limit is for.
    ProgrammEnde(QWidget& fenster, Leitungsfuehrung& fuehrung, const AntwortUeberwachung& antwort,
                 Taskleiste& taskleiste, SequenzAnzeige& anzeige, QObject* parent = nullptr);

    bool BeendenAngefordert() const { return beendenAngefordert_; }
    // The desktop session has ended: from then on nothing the telephone system sends is
    // handled any more.
    bool WindowsBeendet() const { return windowsBeendet_; }

    // The window's close event, whoever asked for it (title bar, Alt+F4, automatic close).
    void OnClose(QCloseEvent& ereignis);

public slots:
    void BeendenButtonClick() { Beenden(); }
    void PopupItemSchliessenClick() { Beenden(); }
    // The desktop session ends, the window shown or in the tray: the session manager has
    // asked the program to quit. Its request to save data comes at every checkpoint of
    // the session as well, and ends nothing.
    void SitzungEndet();
    // Every way of ending comes here; a second request changes nothing.
    void Beenden();

signals:
    // The device has been left and the program is about to close the line.
    void beendenAngefordert();
    // The last moment before the port closes: write what must survive the run.
    void programmEndet();

protected:
    // The application's quit, as the session manager sends it, goes the way of every end
    // instead of closing the port under a running conversation.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void FristAbgelaufen();
    void Abschliessen();

    QWidget& fenster_;
    Leitungsfuehrung& fuehrung_;
    Leitung& leitung_;
    const AntwortUeberwachung& antwort_;
    Taskleiste& taskleiste_;
    SequenzAnzeige& anzeige_;
    QTimer frist_;
    bool beendenAngefordert_ = false;
    bool abgeschlossen_ = false;
    bool windowsBeendet_ = false;
};
