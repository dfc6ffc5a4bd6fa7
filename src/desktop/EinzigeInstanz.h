#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

// Keeps a second start of the program from opening a second window. The first instance
// holds a lock file and listens on a local socket, both private to the user; a later
// start finds the lock held, sends a wake-up through the socket and ends. The lock of a
// crashed instance is recognised as stale and taken over, and so is one left empty or
// unreadable by a crash while it was written, once nobody listens on the socket.
// The socket is a plain Unix socket watched by the event loop: the network module would
// cost the resting program a megabyte of memory for this one line of text.
class EinzigeInstanz : public QObject
{
    Q_OBJECT
public:
    // `name` scopes the marker; the default is per user and per program.
    explicit EinzigeInstanz(const QString& name = StandardName(), QObject* parent = nullptr);
    ~EinzigeInstanz() override;

    static QString StandardName();

    // True when another instance holds the marker. Otherwise this object holds it from
    // now on and raises geweckt for every later start; when the marker cannot be made
    // at all, the program runs as the first instance.
    bool DoIExist();

    // Asks the running instance to come to the front; a failure is silent.
    void ErsteInstanzWecken();

signals:
    // A later start asked for the window; raised on this object's thread.
    void geweckt();

private:
    // The lock file is held but says by whom no longer, and no instance listens: it is
    // removed. Takes about a second, as the wake-up does.
    bool Verwaist();
    bool VerwaisteSperreEntfernen();
    bool Lauschen();
    void VerbindungAnnehmen();
    void Lesen(int fd);
    void Schliessen(int fd);

    QString sockelPfad_;
    QLockFile sperre_;
    int lauscher_ = -1;
    std::unique_ptr<QSocketNotifier> annahme_;
    // One watcher and the text received so far per connection.
    struct Verbindung
    {
        std::unique_ptr<QSocketNotifier> Melder;
        QByteArray Puffer;
    };
    std::map<int, Verbindung> verbindungen_;
};
