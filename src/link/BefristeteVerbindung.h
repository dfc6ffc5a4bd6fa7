#pragma once

#include <QObject>

// A signal connection for as long as a piece of a conversation runs: a coroutine ended
// while it waits must not leave a slot behind that writes into its frame.
class BefristeteVerbindung
{
public:
    explicit BefristeteVerbindung(QMetaObject::Connection verbindung) : verbindung_(std::move(verbindung)) {}
    BefristeteVerbindung(const BefristeteVerbindung&) = delete;
    BefristeteVerbindung& operator=(const BefristeteVerbindung&) = delete;
    ~BefristeteVerbindung() { QObject::disconnect(verbindung_); }

private:
    QMetaObject::Connection verbindung_;
};
