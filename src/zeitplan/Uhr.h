#pragma once

#include <QDateTime>

// The clock the one-second timer reads once per tick. Tests put a clock of their own in
// place, so that a day of the week and a minute boundary come when they want them.
class Uhr
{
public:
    virtual ~Uhr() = default;
    virtual QDateTime Jetzt() const = 0;
};

// Local time. The environment variable WINQUARN_UHR_VERSATZ (whole seconds, may be
// negative) moves it, so that a test can run the real program a little before a chosen
// time of day instead of waiting for it.
class SystemUhr final : public Uhr
{
public:
    SystemUhr();
    QDateTime Jetzt() const override;

private:
    qint64 versatzSekunden_ = 0;
};

// "HHmm" of the given time, the form the masked time fields hold.
QString UhrzeitText(const QDateTime& zeit);
