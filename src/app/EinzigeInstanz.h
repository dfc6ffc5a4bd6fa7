#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// Keeps a second start of the program from opening a second window. The first instance
// holds a lock file and listens on a local socket, both private to the user; a later
// start finds the lock held, sends a wake-up through the socket and ends. The lock of a
// crashed instance is recognised as stale and taken over.
class EinzigeInstanz : public QObject
{
    Q_OBJECT
public:
    // `name` scopes the marker; the default is per user and per program.
    explicit EinzigeInstanz(const QString& name = StandardName(), QObject* parent = nullptr);
    ~EinzigeInstanz() override;

    static QString StandardName();

    // True when another instance holds the marker. Otherwise this object holds it from
    // now on and raises Aufwecken for every later start; when the marker cannot be made
    // at all, the program runs as the first instance.
    bool DoIExist();

    // Asks the running instance to come to the front; a failure is silent.
    void ErsteInstanzWecken();

signals:
    // A later start asked for the window; raised on this object's thread.
    void Aufwecken();

private:
    void VerbindungAnnehmen();

    QString sockelPfad_;
    QLockFile sperre_;
    std::unique_ptr<QLocalServer> server_;
};
