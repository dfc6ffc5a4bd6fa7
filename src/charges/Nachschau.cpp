#include "Nachschau.h"

#include <utility>

namespace {
constexpr int kSpalteEigen = 0;
constexpr int kSpalteAmt1 = 1;
constexpr int kSpalteAmt2 = 2;
} // namespace

Nachschau::Nachschau(const Teile& teile, QObject* parent)
    : QObject(parent)
    , offene_(teile.offene)
    , dunkel_(teile.dunkel)
    , frei_(teile.frei)
    , gebuehrenLesen_(teile.gebuehrenLesen)
{
    for (int k = 1; k <= 8; ++k) {
        QTimer& t = ruhe_[static_cast<std::size_t>(k)];
        t.setSingleShot(true);
        t.setInterval(kRuhe);
        connect(&t, &QTimer::timeout, this, [this, k] { RuheVorbei(k); });
    }
    nachschau_.setSingleShot(true);
    nachschau_.setInterval(kNachschau);
    connect(&nachschau_, &QTimer::timeout, this, &Nachschau::NachschauFaellig);
}

void Nachschau::ZeitenSetzen(std::chrono::milliseconds ruhe, std::chrono::milliseconds nachschau)
{
    for (QTimer& t : ruhe_)
        t.setInterval(ruhe);
    nachschau_.setInterval(nachschau);
}

void Nachschau::Betreten(const std::array<int, 9>& einheiten)
{
    if (!offene_.UngewissMachen(einheiten, QDateTime::currentDateTime()))
        return;
    // Counted from this entry: an earlier look-out would come too soon after this read.
    nachschau_.start();
    for (int k = 1; k <= 8; ++k)
        RuhePruefen(k);
}

void Nachschau::LampeGeaendert(int nebenstelle, int spalte, bool an)
{
    if (nebenstelle < 1 || nebenstelle > 8 || !offene_.Ungewiss())
        return;
    if (an && spalte == kSpalteEigen)
        offene_.Abgehoben(nebenstelle);
    else if (an && (spalte == kSpalteAmt1 || spalte == kSpalteAmt2))
        offene_.LeitungGenommen(spalte - kSpalteAmt1, nebenstelle);
    RuhePruefen(nebenstelle);
}

void Nachschau::RuhePruefen(int nebenstelle)
{
    QTimer& t = ruhe_[static_cast<std::size_t>(nebenstelle)];
    if (!offene_.Ungewiss(nebenstelle) || !dunkel_(nebenstelle))
        t.stop();
    else if (!t.isActive())
        t.start();
}

void Nachschau::RuheVorbei(int nebenstelle)
{
    if (!offene_.Ungewiss(nebenstelle) || !dunkel_(nebenstelle))
        return;
    // While a job runs the device may be out of diagnostic mode again: nothing is quiet.
    if (!frei_()) {
        ruhe_[static_cast<std::size_t>(nebenstelle)].start();
        return;
    }
    offene_.Ruhig(nebenstelle);
}

void Nachschau::NachschauFaellig()
{
    // A record found over meanwhile is completed by this read too.
    if (!offene_.Ungewiss() && !offene_.Erschlossen())
        return;
    nachschauLaeuft_ = true;
    gebuehrenLesen_();
}

void Nachschau::Durchgang(const std::array<int, 9>& einheiten)
{
    if (!std::exchange(nachschauLaeuft_, false))
        return;
    offene_.Nachschau(einheiten);
}
