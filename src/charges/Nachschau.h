#pragma once

#include "OffeneVerbindungen.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>

// While the device is out of diagnostic mode (the pause before a charge read and the read
// itself) it reports nothing: a call that ends meanwhile leaves its record open. When the
// mode is entered again, every call under way is uncertain, and its record is completed
// with its own extension's units by the next charge pass once something shows that it is
// over: the extension goes off-hook again, another extension takes its exchange line, the
// extension stays idle (no lamp lit, the line queue empty) for a while, or a charge read
// that this starts a minute later finds the extension's counter where it was. A call that
// is not over keeps its record open: a going call raises its counter, or shows on its lamps.
class Nachschau : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        OffeneVerbindungen& offene;
        // No lamp of extension 1..8 is lit.
        std::function<bool(int nebenstelle)> dunkel;
        // The line queue is empty and nobody holds the line.
        std::function<bool()> frei;
        // Queues a charge read (whose pass then comes to Durchgang).
        std::function<void()> gebuehrenLesen;
    };

    static constexpr std::chrono::milliseconds kRuhe{10'000};
    static constexpr std::chrono::milliseconds kNachschau{60'000};

    explicit Nachschau(const Teile& teile, QObject* parent = nullptr);

    // Diagnostic mode is entered again after a pause; einheiten as the last read found them.
    void Betreten(const std::array<int, 9>& einheiten);
    // A lamp of extension 1..8 changed (or was reported again): column 0 its own lamp,
    // 1 and 2 the exchange lines.
    void LampeGeaendert(int nebenstelle, int spalte, bool an);
    // A charge pass, before it completes the records that are due.
    void Durchgang(const std::array<int, 9>& einheiten);

    // Tests wait less.
    void ZeitenSetzen(std::chrono::milliseconds ruhe, std::chrono::milliseconds nachschau);

private:
    void RuhePruefen(int nebenstelle);
    void RuheVorbei(int nebenstelle);
    void NachschauFaellig();

    OffeneVerbindungen& offene_;
    std::function<bool(int)> dunkel_;
    std::function<bool()> frei_;
    std::function<void()> gebuehrenLesen_;
    std::array<QTimer, 9> ruhe_;
    QTimer nachschau_;
    bool nachschauLaeuft_ = false;
};
