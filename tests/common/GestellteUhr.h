#pragma once

#include "zeitplan/Uhr.h"

#include <QDateTime>

// A clock that shows what the test set, and stands still until the test moves it.
class GestellteUhr final : public Uhr
{
public:
    explicit GestellteUhr(QDateTime& zeit) : zeit_(zeit) {}
    QDateTime Jetzt() const override { return zeit_; }

private:
    QDateTime& zeit_;
};
