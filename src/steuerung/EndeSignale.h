#pragma once

#include <QObject>
#include <QSocketNotifier>

// SIGTERM, SIGINT and SIGHUP (shutdown, logout, Ctrl+C, a closed terminal) as a Qt signal
// on the GUI thread, so that they end the program the way "Beenden" does instead of
// killing it with the device still in diagnostic mode or ringing. One per process.
class EndeSignale : public QObject
{
    Q_OBJECT

public:
    explicit EndeSignale(QObject* parent = nullptr);
    ~EndeSignale() override;

signals:
    void beenden();

private:
    void Gelesen();

    QSocketNotifier* melder_ = nullptr;
};
