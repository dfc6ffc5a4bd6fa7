#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class Einstellungen;
class QWidget;

// Where a window with this frame stands so that the user can reach it: unchanged when
// its whole title strip lies on one of the screens, else moved fully onto the screen
// nearest to it (a monitor unplugged since the place was saved, a changed resolution or
// scale), and made smaller where it is larger than that screen, down to mindestens.
QRect SichtbarerPlatz(const QRect& rahmen, const QList<QRect>& bildschirme, const QSize& mindestens = {});

// Remembers where the user puts the window and how large ("Fenster" / "X-Position",
// "Y-Position", "Breite", "Hoehe"), once the first complete read has shown that the program
// is set up. A drag moves the window many times; the place is written once, when the
// window has come to rest.
class FensterPlatz : public QObject
{
    Q_OBJECT

public:
    static constexpr int RuheMs = 500;

    // aktiv: positions may be saved from now on.
    FensterPlatz(QWidget& fenster, QString iniDateiname, std::function<bool()> aktiv,
                 QObject* parent = nullptr);

    // Puts the window where the settings file says it stood, as large as it was, at start.
    void Lesen(const Einstellungen& einstellungen);
    // The program ends: a move still waiting for rest is written now.
    void Festhalten();

signals:
    // The settings file refused the write ("Kann nicht nach ... schreiben").
    void schreibFehler(const QString& meldung);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Sichern();
    void AufBildschirmHolen();

    QWidget& fenster_;
    QString iniDateiname_;
    std::function<bool()> aktiv_;
    QTimer ruhe_;
    std::optional<QRect> gesichert_;
};
