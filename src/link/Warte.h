#pragma once

#include <cstdint>

// Number of 10 ms slices Warte spends for the given milliseconds; none for 0 or less.
constexpr int WarteScheiben(int millisekunden)
{
    return millisekunden <= 0 ? 0 : millisekunden / 10 + (millisekunden % 10 != 0 ? 1 : 0);
}

// Waits in slices of 10 ms and lets the application process all pending events after
// each slice, so that timers, user input and received blocks are handled meanwhile.
// Slice k ends at start + k x 10 ms, so that event handling does not make pauses drift.
void Warte(int millisekunden);

// Warte is running further up the stack: whatever blocks now (a modal dialog) blocks
// the sequence that waits there as well.
bool WarteLaeuft();

// Slices Warte has completed in this process so far.
std::uint64_t WarteScheibenBisher();
