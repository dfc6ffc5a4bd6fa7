#include "BlockSammler.h"

#include <chrono>
#include <utility>

using namespace std::chrono;

namespace {
constexpr nanoseconds kRuhezeit = milliseconds(BlockSammler::kRuhezeitMs);
}

BlockSammler::BlockSammler(QObject* parent)
    : QObject(parent)
{
    wecker_.setSingleShot(true);
    wecker_.setTimerType(Qt::PreciseTimer);
    connect(&wecker_, &QTimer::timeout, this, &BlockSammler::RuhePruefen);
}

void BlockSammler::Aufnehmen(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    puffer_.append(bytes);
    seitLetztemByte_.start();
    // The buffer is re-read on every turn: a receiver that processes events while
    // handling a block may feed more bytes in, and they must stay in order.
    while (puffer_.size() >= kMaxBlockGroesse) {
        const QByteArray block = puffer_.first(kMaxBlockGroesse);
        puffer_.remove(0, kMaxBlockGroesse);
        emit blockFertig(block);
    }
    if (puffer_.isEmpty())
        wecker_.stop();
    else
        WeckerStellen();
}

void BlockSammler::Verwerfen()
{
    wecker_.stop();
    puffer_.clear();
}

void BlockSammler::WeckerStellen()
{
    const nanoseconds rest = kRuhezeit - nanoseconds(seitLetztemByte_.nsecsElapsed());
    // One millisecond more than the remainder, so that the quiet time is strictly longer.
    wecker_.start(duration_cast<milliseconds>(std::max(rest, nanoseconds::zero())) + 1ms);
}

void BlockSammler::RuhePruefen()
{
    if (nachlesen_)
        nachlesen_();
    if (puffer_.isEmpty())
        return;
    if (nanoseconds(seitLetztemByte_.nsecsElapsed()) <= kRuhezeit) {
        WeckerStellen();
        return;
    }
    emit blockFertig(std::exchange(puffer_, QByteArray()));
}
