#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// A notice on the user's desktop through the notification service of the session bus. The
// call is not waited for: an alert must not hold up the line. A service that is missing or
// refuses is reported through nichtZugestellt, so that the window can say it another way.
class Desktopmeldung final : public QObject
{
    Q_OBJECT

public:
    explicit Desktopmeldung(QObject* parent = nullptr);

    // Tests talk to a notification service of their own on a private bus.
    void BusSetzen(const QDBusConnection& bus) { bus_ = bus; }

    void Senden(const QString& zusammenfassung, const QString& text);

signals:
    void nichtZugestellt(const QString& zusammenfassung, const QString& text);

private:
    QDBusConnection bus_;
};
