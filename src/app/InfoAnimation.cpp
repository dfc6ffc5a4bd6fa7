/*
 * Paints a telephone with pulsing waves into a label's pixmap, one frame per timer tick. Starten
 * and Anhalten only record whether the animation should play; TaktAnpassen combines that with the
 * window's visibility and starts or stops the timer. An event filter on the top-level window
 * repeats this decision whenever the window is shown, hidden or changes state. Each tick advances
 * the frame number and redraws the whole picture.
 */
#include "InfoAnimation.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Hoerer(0, 0, 128);
const QColor Welle(0, 0, 255);

void TelefonZeichnen(QPainter& maler, const QRectF& feld)
{
    const QPointF mitte = feld.center();
    const qreal s = feld.width() / 140.0;
    maler.setPen(Qt::NoPen);
    maler.setBrush(Hoerer);
    // Base of the set.
    maler.drawRoundedRect(QRectF(mitte.x() - 30 * s, mitte.y() + 2 * s, 60 * s, 30 * s), 8 * s, 8 * s);
    // Handset resting on top.
    QPainterPath hoerer;
    hoerer.addRoundedRect(QRectF(mitte.x() - 36 * s, mitte.y() - 14 * s, 72 * s, 12 * s), 6 * s, 6 * s);
    hoerer.addEllipse(QPointF(mitte.x() - 32 * s, mitte.y() - 6 * s), 9 * s, 7 * s);
    hoerer.addEllipse(QPointF(mitte.x() + 32 * s, mitte.y() - 6 * s), 9 * s, 7 * s);
    // Merged into one outline first, because the default odd-even fill would leave holes where the
    // ear pieces overlap the bar.
    maler.drawPath(hoerer.simplified());
    // Dial.
    maler.setBrush(Qt::white);
    maler.drawEllipse(QPointF(mitte.x(), mitte.y() + 17 * s), 9 * s, 9 * s);
}

void WellenZeichnen(QPainter& maler, const QRectF& feld, int bild)
{
    const QPointF mitte = feld.center();
    const qreal s = feld.width() / 140.0;
    maler.setBrush(Qt::NoBrush);
    // Three waves on each side; the outermost lit one moves out frame by frame.
    for (int welle = 0; welle < 3; ++welle) {
        // Frames since this wave was lit; adding AnzahlBilder keeps the remainder from going
        // negative. In frame 4 the waves give 4, 3 and 2, so the inner one is gone and the others
        // fade; frames 6 and 7 show none.
        const int abstand = (bild - welle + InfoAnimation::AnzahlBilder) % InfoAnimation::AnzahlBilder;
        if (abstand > 3)
            continue;
        QColor farbe = Welle;
        farbe.setAlphaF(1.0 - abstand * 0.3);
        maler.setPen(QPen(farbe, 3 * s, Qt::SolidLine, Qt::RoundCap));
        const qreal r = (48 + welle * 10) * s;
        const QRectF bogen(mitte.x() - r, mitte.y() - 4 * s - r, 2 * r, 2 * r);
        // Angles count in sixteenths of a degree, counter-clockwise from three o'clock.
        maler.drawArc(bogen, 150 * 16, 60 * 16); // left
        maler.drawArc(bogen, -30 * 16, 60 * 16); // right
    }
}

} // namespace

InfoAnimation::InfoAnimation(QLabel& flaeche, QObject* parent)
    : QObject(parent), flaeche_(flaeche)
{
    takt_.setInterval(BildAbstandMs);
    connect(&takt_, &QTimer::timeout, this, &InfoAnimation::Weiter);
    flaeche_.window()->installEventFilter(this);
    Zeichnen();
}

void InfoAnimation::Starten()
{
    laeuft_ = true;
    TaktAnpassen();
}

void InfoAnimation::Anhalten()
{
    laeuft_ = false;
    TaktAnpassen();
    bild_ = 0;
    Zeichnen();
}

bool InfoAnimation::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        TaktAnpassen();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

void InfoAnimation::TaktAnpassen()
{
    const QWidget* fenster = flaeche_.window();
    const bool sichtbar = fenster->isVisible() && !fenster->isMinimized();
    // A running timer is left alone, since start() would begin its interval again.
    if (laeuft_ && sichtbar && !takt_.isActive())
        takt_.start();
    else if (!(laeuft_ && sichtbar))
        takt_.stop();
}

void InfoAnimation::Weiter()
{
    bild_ = (bild_ + 1) % AnzahlBilder;
    Zeichnen();
}

void InfoAnimation::Zeichnen()
{
    // A label without a size yet gets 140 by 140, which makes the drawing scale exactly 1.
    QPixmap bild(flaeche_.size().isEmpty() ? QSize(140, 140) : flaeche_.size());
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF feld(QPointF(0, 0), QSizeF(bild.size()));
    TelefonZeichnen(maler, feld);
    if (laeuft_)
        WellenZeichnen(maler, feld, bild_);
    maler.end();
    flaeche_.setPixmap(bild);
}
