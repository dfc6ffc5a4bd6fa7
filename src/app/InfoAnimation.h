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
    bool Laeuft() const { return takt_.isActive(); }
    int Bild() const { return bild_; }

private:
    void Weiter();
    void Zeichnen();

    QLabel& flaeche_;
    QTimer takt_;
    int bild_ = 0;
};
