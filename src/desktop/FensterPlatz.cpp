/*
 * Saves the window's position after it has come to rest and brings the window back onto a screen
 * when it is shown. The event filter drives both: each move restarts the timer that ends in
 * Sichern, and each show runs AufBildschirmHolen. Lesen only moves the window to the stored place;
 * whether that place can be reached is decided at the show event, from the screens present then.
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
constexpr int GriffBreite = 48;

bool Greifbar(const QRect& rahmen, const QRect& bildschirm)
{
    const QRect griff(rahmen.left(), rahmen.top(), rahmen.width(), GriffHoehe);
    const QRect sichtbar = griff.intersected(bildschirm);
    // A wide window must show 48 pixels of its strip, one only 30 wide all 30; in height a single
    // row is enough.
    return sichtbar.width() >= std::min(GriffBreite, rahmen.width()) && sichtbar.height() > 0;
}

// The squared distance between the centres, enough for comparing; long long keeps the squares from
// overflowing.
long long Abstand(const QRect& rahmen, const QRect& bildschirm)
{
    const QPoint d = rahmen.center() - bildschirm.center();
    return static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
}

} // namespace

QPoint SichtbarePosition(const QRect& rahmen, const QList<QRect>& bildschirme)
{
    if (bildschirme.isEmpty())
        return rahmen.topLeft();
    for (const QRect& b : bildschirme)
        if (Greifbar(rahmen, b))
            return rahmen.topLeft();
    const QRect& ziel = *std::min_element(bildschirme.begin(), bildschirme.end(),
                                          [&rahmen](const QRect& a, const QRect& b) {
                                              return Abstand(rahmen, a) < Abstand(rahmen, b);
                                          });
    // The whole window on that screen; the top left corner wins on a screen too small.
    const int x = std::max(ziel.left(), std::min(rahmen.left(), ziel.right() + 1 - rahmen.width()));
    // bottom() is the last row inside, hence the + 1. On rows 0 to 1079 a window 600 high at 900
    // moves to 480; one 1200 high would get -120 and is held at 0.
    const int y = std::max(ziel.top(), std::min(rahmen.top(), ziel.bottom() + 1 - rahmen.height()));
    return {x, y};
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
}

void FensterPlatz::Festhalten()
{
    if (!aktiv_())
        return;
    // The pending timer would only repeat the write that follows.
    ruhe_.stop();
    Sichern();
}

bool FensterPlatz::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &fenster_) {
        if (ereignis->type() == QEvent::Move && aktiv_())
            ruhe_.start();
        else if (ereignis->type() == QEvent::Show)
            AufBildschirmHolen();
    }
    return QObject::eventFilter(objekt, ereignis);
}

void FensterPlatz::Sichern()
{
    const QPoint position = fenster_.pos();
    // gesichert_ is empty until the first successful write, so the first call always writes.
    if (gesichert_ == position)
        return;
    try {
        Einstellungen(iniDateiname_).FensterPositionSchreiben(position);
        // Reached only when the write did not throw; after a failure the same position is tried
        // again next time.
        gesichert_ = position;
    } catch (const IniSchreibFehler& fehler) {
        emit schreibFehler(fehler.Meldung());
    }
}

void FensterPlatz::AufBildschirmHolen()
{
    // The available area leaves out panels and taskbars where the platform reports them.
    QList<QRect> bildschirme;
    for (const QScreen* bildschirm : QGuiApplication::screens())
        bildschirme.append(bildschirm->availableGeometry());
    const QPoint ziel = SichtbarePosition(fenster_.frameGeometry(), bildschirme);
    if (ziel != fenster_.frameGeometry().topLeft())
        fenster_.move(ziel);
}
