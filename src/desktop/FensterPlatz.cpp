/*
 * Restores a window's saved place, brings it onto a screen whenever it is shown, and saves its
 * place again once it has come to rest. The event filter turns move and resize events into timer
 * restarts, and the timeout leads to Sichern, as does Festhalten without the wait.
 * AufBildschirmHolen gathers the screens and applies what SichtbarerPlatz works out from
 * rectangles alone.
 */
#include "FensterPlatz.h"

#include "settings/Einstellungen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// How much of the title strip must lie on a screen for the user to grab it.
constexpr int GriffHoehe = 24;

bool Greifbar(const QRect& rahmen, const QRect& bildschirm)
{
    // A strip that straddles two screens lies wholly on neither, so such a window counts as out of
    // reach.
    return bildschirm.contains(QRect(rahmen.left(), rahmen.top(), rahmen.width(), GriffHoehe));
}

long long Abstand(const QRect& rahmen, const QRect& bildschirm)
{
    const QPoint d = rahmen.center() - bildschirm.center();
    // The square is enough for comparing. Widening comes before multiplying, since 50000 * 50000
    // would overflow an int.
    return static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
}

} // namespace

QRect SichtbarerPlatz(const QRect& rahmen, const QList<QRect>& bildschirme, const QSize& mindestens)
{
    if (bildschirme.isEmpty())
        return rahmen;
    // The width needs no test of its own, because the strip is as wide as the frame. A frame
    // reaching below the screen's edge stays put if it is no taller than the screen.
    for (const QRect& b : bildschirme)
        if (Greifbar(rahmen, b) && rahmen.height() <= b.height())
            return rahmen;
    const QRect& ziel = *std::min_element(bildschirme.begin(), bildschirme.end(),
                                          [&rahmen](const QRect& a, const QRect& b) {
                                              return Abstand(rahmen, a) < Abstand(rahmen, b);
                                          });
    // The whole window on that screen; the top left corner wins on a screen too small.
    const QSize groesse = rahmen.size().boundedTo(ziel.size()).expandedTo(mindestens);
    // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a frame 800
    // wide at 3000 goes to min(3000, 1120) = 1120.
    const int x = std::max(ziel.left(), std::min(rahmen.left(), ziel.right() + 1 - groesse.width()));
    const int y = std::max(ziel.top(), std::min(rahmen.top(), ziel.bottom() + 1 - groesse.height()));
    return {QPoint(x, y), groesse};
}

FensterPlatz::FensterPlatz(QWidget& fenster, QString iniDateiname, std::function<bool()> aktiv,
                           QObject* parent)
    : QObject(parent), fenster_(fenster), iniDateiname_(std::move(iniDateiname)), aktiv_(std::move(aktiv))
{
    ruhe_.setSingleShot(true);
    ruhe_.setInterval(RuheMs);
    connect(&ruhe_, &QTimer::timeout, this, &FensterPlatz::Sichern);
    fenster_.installEventFilter(this);
}

void FensterPlatz::Lesen(const Einstellungen& einstellungen)
{
    fenster_.move(einstellungen.FensterPosition(fenster_.pos()));
    fenster_.resize(einstellungen.FensterGroesse(fenster_.size()).expandedTo(fenster_.minimumSizeHint()));
}

void FensterPlatz::Festhalten()
{
    if (!aktiv_())
        return;
    ruhe_.stop();
    Sichern();
}

bool FensterPlatz::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &fenster_) {
        // Each event restarts the running timer. aktiv_ is asked here because Sichern does not ask
        // it again.
        if ((ereignis->type() == QEvent::Move || ereignis->type() == QEvent::Resize) && aktiv_())
            ruhe_.start();
        else if (ereignis->type() == QEvent::Show)
            AufBildschirmHolen();
    }
    return QObject::eventFilter(objekt, ereignis);
}

void FensterPlatz::Sichern()
{
    const QRect platz(fenster_.pos(), fenster_.size());
    // Skips a write that would change nothing. gesichert_ is set only after a successful write, so
    // a place that failed is tried again at the next call.
    if (gesichert_ == platz)
        return;
    try {
        Einstellungen(iniDateiname_).FensterPlatzSchreiben(platz.topLeft(), platz.size());
        gesichert_ = platz;
    } catch (const IniSchreibFehler& fehler) {
        emit schreibFehler(fehler.Meldung());
    }
}

void FensterPlatz::AufBildschirmHolen()
{
    QList<QRect> bildschirme;
    for (const QScreen* bildschirm : QGuiApplication::screens())
        bildschirme.append(bildschirm->availableGeometry());
    const QRect rahmen = fenster_.frameGeometry();
    // The frame adds the title bar and the borders to the window's own size.
    const QSize zusatz = rahmen.size() - fenster_.size();
    // Works in frame sizes: with a frame of 810 x 630 around a window of 800 x 600, zusatz is 10 x
    // 30. It is added to the minimum here and taken off again before resize, which expects the
    // size without the frame.
    const QRect ziel = SichtbarerPlatz(rahmen, bildschirme, fenster_.minimumSizeHint() + zusatz);
    if (ziel.size() != rahmen.size())
        fenster_.resize(ziel.size() - zusatz);
    if (ziel.topLeft() != rahmen.topLeft())
        fenster_.move(ziel.topLeft());
}
