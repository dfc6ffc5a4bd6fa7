#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <functional>

// The recorder's side of the line's handover, beside the telephone system's interface:
// the window of the same user asks for the line when it starts; the recorder takes it back
// when the window's connection to the bus goes, however it ends.
class AufzeichnungsDienst : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.mervold.WinQuarn.Aufzeichnung")

public:
    struct Teile
    {
        // Hands the line over and calls its argument once the port is closed.
        std::function<void(std::function<void()> fertig)> abgeben;
        std::function<void()> zuruecknehmen;
    };

    AufzeichnungsDienst(QObject& objekt, Teile teile, QDBusConnection bus = QDBusConnection::sessionBus());

public slots:
    // Answered once the port is closed; the caller may open it then.
    void LeitungAbgeben(const QDBusMessage& anfrage);

private:
    void Weg(const QString& name);

    Teile t_;
    QDBusConnection bus_;
    QDBusServiceWatcher waechter_;
    bool uebergeben_ = false;
};
