#pragma once

#include <chrono>
#include <cstdint>

// All of the simulator's timing runs on the monotonic clock; the log shows times
// relative to the start so that program and simulator logs line up easily.
using Uhr = std::chrono::steady_clock;
using Zeitpunkt = Uhr::time_point;
using Mikros = std::chrono::microseconds;

inline Mikros millis(double ms)
{
    return Mikros(static_cast<std::int64_t>(ms * 1000.0));
}

inline double alsMillis(Uhr::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}
