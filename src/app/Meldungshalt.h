#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// An alert on the status line is the only notice a user without a notification service
// gets, and the messages of the next charge pass would cover it at once. So it stays until
// the user has seen it (the window was shown, or the call's row clicked) and from then on
// for at least a while; what the program says meanwhile waits behind it.
class Meldungshalt : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kMindestens{10'000};

    explicit Meldungshalt(QObject* parent = nullptr);

    // An alert is shown now; gesehen: the window is on the screen.
    void Halten(bool gesehen);
    // The window was shown or the row clicked.
    void Gesehen();
    // A later message must wait.
    bool Haelt() const { return haelt_; }

    // Tests wait less.
    void MindestensSetzen(std::chrono::milliseconds dauer) { uhr_.setInterval(dauer); }

signals:
    // The alert may be replaced now.
    void vorbei();

private:
    bool haelt_ = false;
    QTimer uhr_;
};
