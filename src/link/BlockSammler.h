#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Cuts the received byte stream into blocks: a block ends once the line has been quiet
// for more than kRuhezeitMs after its last byte, or when it holds kMaxBlockGroesse bytes.
class BlockSammler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRuhezeitMs = 100;
    static constexpr qsizetype kMaxBlockGroesse = 2048;

    explicit BlockSammler(QObject* parent = nullptr);

    void Aufnehmen(const QByteArray& bytes);
    void Verwerfen();
    // Called before a block is closed, so that bytes that already arrived but were not
    // yet read (their notification still queued) still count as activity on the line.
    void NachlesenSetzen(std::function<void()> nachlesen) { nachlesen_ = std::move(nachlesen); }

signals:
    void blockFertig(const QByteArray& block);

private:
    void RuhePruefen();
    void WeckerStellen();

    QByteArray puffer_;
    QTimer wecker_;
    QElapsedTimer seitLetztemByte_;
    std::function<void()> nachlesen_;
};
