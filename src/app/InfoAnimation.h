#pragma once

#include <QObject>
#include <QTimer>

class QLabel;

// The small animation of the Info page: a telephone whose ringing waves pulse outwards.
// It is drawn frame by frame into the label, so the program needs no movie file.
class InfoAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int BildAbstandMs = 120;
    static constexpr int AnzahlBilder = 8;

    explicit InfoAnimation(QLabel& flaeche, QObject* parent = nullptr);

    void Starten();
    void Anhalten();
    // Plays: its page is the active one. The frames advance only while the window can be
    // seen; in the tray or minimised the timer rests, so that it does not wake the
    // program eight times a second for nobody.
    bool Laeuft() const { return laeuft_; }
    bool TaktAktiv() const { return takt_.isActive(); }
    int Bild() const { return bild_; }

private:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void TaktAnpassen();
    void Weiter();
    void Zeichnen();

    QLabel& flaeche_;
    QTimer takt_;
    bool laeuft_ = false;
    int bild_ = 0;
};
