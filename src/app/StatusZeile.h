#pragma once

#include "Meldungshalt.h"

#include <QColor>
#include <QStatusBar>
#include <QString>
#include <array>

class QProgressBar;
class QTime;

// The window's three-panel status line: the coloured message, the progress bar laid over
// the second panel, and the clock. It draws its panels itself so that the message panel
// can show its text in the colour of the message kind.
class StatusZeile : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int BalkenBreite = 113;
    static constexpr int UhrzeitBreite = 80;

    explicit StatusZeile(QWidget* parent = nullptr);

    // Shows resource message nummer (0 = empty) of kind art (0 black, 1 blue, 2 red), with
    // "%s" replaced by text, and returns at once: the panel repaints with the event loop's
    // next turn, which a running sequence reaches at its next awaited pause.
    void StatusMeldung(int nummer, int art, const QString& text = {});
    // Like StatusMeldung, for the alert of a marked call: it stays until the user has seen
    // it and a while after (see Meldungshalt); what comes meanwhile is shown after it.
    void AlarmMeldung(int nummer, int art, const QString& text = {});
    // The user has seen the window or the marked call.
    void AlarmGesehen() { halt_.Gesehen(); }
    Meldungshalt& Halt() { return halt_; }

    // While the returned guard lives, an error joins the error already shown in it instead
    // of hiding it, so that every failure of one pass reaches the user.
    class Sammlung
    {
    public:
        explicit Sammlung(StatusZeile& zeile) : zeile_(&zeile) { zeile_->fehlerGesammelt_ = false; ++zeile_->sammlungen_; }
        ~Sammlung() { --zeile_->sammlungen_; }
        Sammlung(const Sammlung&) = delete;
        Sammlung& operator=(const Sammlung&) = delete;

    private:
        StatusZeile* zeile_;
    };
    [[nodiscard]] Sammlung MeldungenSammeln() { return Sammlung(*this); }

    // Writes the current local time, "HH:mm:ss", into the clock panel.
    void AktualisiereUhrzeit();
    void AktualisiereUhrzeit(const QTime& zeit);

    // Raw panel text; for panel 0 it begins with the kind digit and a colon.
    QString PanelText(int panel) const;
    int PanelBreite(int panel) const;
    QRect PanelRechteck(int panel) const;
    // Colour the message panel draws its text in.
    QColor MeldungsFarbe() const { return meldungsFarbe_; }
    QProgressBar* Fortschrittsbalken() const { return progressBar_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PanelsAnordnen();
    void Zeigen();
    void WartendeZeigen();
    void OnStatusPanelDraw(QPainter& maler, const QRect& rechteck);

    std::array<QString, 3> panelTexte_;
    QColor meldungsFarbe_ = Qt::black;
    QProgressBar* progressBar_;
    bool fensterBeobachtet_ = false;
    int sammlungen_ = 0;
    bool fehlerGesammelt_ = false; // an error of the open collection is shown
    Meldungshalt halt_;
    // What the program said while an alert was held: shown when the hold ends.
    QString wartend_;
};
