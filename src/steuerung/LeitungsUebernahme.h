#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

// The window's start when the recorder of the same user holds the line: it asks the
// recorder to hand it over and goes on once the port is free. Without a recorder on the
// bus it goes on at once.
class LeitungsUebernahme : public QObject
{
    Q_OBJECT

public:
    // The running job and the charges of a call under way, and then some.
    static constexpr int kFristMs = 60000;

    // fensterName: the window's bus name, which the recorder's is derived from.
    LeitungsUebernahme(QString fensterName, QDBusConnection bus = QDBusConnection::sessionBus(),
                       QObject* parent = nullptr);

    // weiter(true) when the recorder handed the line over, weiter(false) when none was
    // asked (or it did not answer: the port's opening then says whether it is free).
    void Anfordern(std::function<void(bool uebernommen)> weiter);

private:
    QString aufzeichnung_;
    QDBusConnection bus_;
};
