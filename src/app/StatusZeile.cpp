#include "StatusZeile.h"

#include "resources/Meldungen.h"

#include <QEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTime>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int TextEinzug = 5;

} // namespace

StatusZeile::StatusZeile(QWidget* parent)
    : QStatusBar(parent), progressBar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("StatusZeile"));
    setSizeGripEnabled(false);
    panelTexte_[0] = StatusText(MeldungKeine, ArtNormal);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    PanelsAnordnen();
    connect(&halt_, &Meldungshalt::vorbei, this, &StatusZeile::WartendeZeigen);
}

void StatusZeile::StatusMeldung(int nummer, int art, const QString& text)
{
    const QString neu = StatusText(nummer, art, text);
    const bool gehalten = halt_.Haelt();
    QString& ziel = gehalten ? wartend_ : panelTexte_[0];
    if (sammlungen_ > 0 && art == ArtFehler && std::exchange(fehlerGesammelt_, true) && !ziel.isEmpty())
        ziel += QStringLiteral(" – ") + StatusTextZerlegen(neu).text;
    else
        ziel = neu;
    if (sammlungen_ > 0 && art != ArtFehler)
        fehlerGesammelt_ = false;
    if (!gehalten)
        Zeigen();
}

void StatusZeile::AlarmMeldung(int nummer, int art, const QString& text)
{
    // A later alert takes the place of one still held; whatever waited behind it still waits.
    if (!halt_.Haelt())
        wartend_.clear();
    panelTexte_[0] = StatusText(nummer, art, text);
    fehlerGesammelt_ = false;
    halt_.Halten(window()->isVisible() && !window()->isMinimized());
    Zeigen();
}

void StatusZeile::WartendeZeigen()
{
    if (wartend_.isEmpty())
        return;
    panelTexte_[0] = std::exchange(wartend_, QString());
    Zeigen();
}

void StatusZeile::Zeigen()
{
    // The joined messages of a pass may be longer than the panel.
    setToolTip(StatusTextZerlegen(panelTexte_[0]).text);
    // A text without a known kind keeps the colour of the previous message.
    if (const int kennung = StatusTextZerlegen(panelTexte_[0]).art; kennung >= 0)
        meldungsFarbe_ = kennung == ArtFehler ? QColor(Qt::red)
                         : kennung == ArtFortschritt ? QColor(Qt::blue)
                                                     : QColor(Qt::black);
    // Drawn with the next turn of the event loop, which a running sequence reaches at its
    // next pause.
    update();
}

void StatusZeile::AktualisiereUhrzeit()
{
    AktualisiereUhrzeit(QTime::currentTime());
}

void StatusZeile::AktualisiereUhrzeit(const QTime& zeit)
{
    panelTexte_[2] = zeit.toString(QStringLiteral("HH:mm:ss"));
    // A minimised window is not drawn each second for nobody; the clock is drawn with the
    // time of then when the window comes back (see eventFilter).
    if (!fensterBeobachtet_ && window() != this) {
        window()->installEventFilter(this);
        fensterBeobachtet_ = true;
    }
    if (!window()->isMinimized())
        update(PanelRechteck(2));
}

bool StatusZeile::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == window() && ereignis->type() == QEvent::WindowStateChange && !window()->isMinimized()) {
        update(PanelRechteck(2));
        if (window()->isVisible())
            halt_.Gesehen();
    }
    return QStatusBar::eventFilter(objekt, ereignis);
}

QString StatusZeile::PanelText(int panel) const
{
    return panelTexte_.at(panel);
}

int StatusZeile::PanelBreite(int panel) const
{
    // The clock and the progress bar keep their widths; the message takes what they leave.
    const int uhr = std::max(UhrzeitBreite, fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 2 * TextEinzug);
    const int balken = std::min(BalkenBreite, std::max(0, width() - uhr));
    const std::array<int, 3> breiten{std::max(0, width() - uhr - balken), balken, std::min(uhr, width())};
    return breiten.at(panel);
}

QRect StatusZeile::PanelRechteck(int panel) const
{
    int links = 0;
    for (int i = 0; i < panel; ++i)
        links += PanelBreite(i);
    return {links, 0, PanelBreite(panel), height()};
}

void StatusZeile::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    for (int panel = 0; panel < 3; ++panel) {
        const QRect rahmen = PanelRechteck(panel).adjusted(0, 1, -2, 0);
        qDrawShadePanel(&maler, rahmen, palette(), true, 1);
    }
    // The second panel gets only its frame here, since the progress bar lies over it.
    OnStatusPanelDraw(maler, PanelRechteck(0));
    maler.setPen(palette().color(QPalette::WindowText));
    maler.drawText(PanelRechteck(2).adjusted(0, 1, -2, 0), Qt::AlignCenter, panelTexte_[2]);
}

void StatusZeile::OnStatusPanelDraw(QPainter& maler, const QRect& rechteck)
{
    maler.setPen(meldungsFarbe_);
    const QRect textFeld = rechteck.adjusted(TextEinzug, 1, -2, 0);
    maler.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
                   StatusTextZerlegen(panelTexte_[0]).text);
}

void StatusZeile::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    PanelsAnordnen();
}

void StatusZeile::PanelsAnordnen()
{
    progressBar_->setGeometry(PanelBreite(0) + 2, 2, PanelBreite(1) - 2, height() - 2);
}
