/*
 * Compares the command frames, fixed ones and those built from arguments, byte for byte with
 * literal four-byte frames.
 */
#include "link/Nachrichten.h"

#include <gtest/gtest.h>

namespace {

TEST(Nachrichten, FesteRahmenTragenZaehlbyteNachrichtUndNullfueller)
{
    EXPECT_EQ(Befehl::GrundkonfigurationLesen, (Rahmen{0x83, 0x0A, 0x00, 0x00}));
    EXPECT_EQ(Befehl::EndgeraetekonfigurationLesen, (Rahmen{0x83, 0x08, 0x00, 0x00}));
    EXPECT_EQ(Befehl::GebuehrenLesen, (Rahmen{0x83, 0x06, 0x00, 0x00}));
    EXPECT_EQ(Befehl::KurzwahlOeffnen, (Rahmen{0x83, 0x02, 0x02, 0x00}));
}

TEST(Nachrichten, NachrichtenAusZweiRahmen)
{
    struct Fall
    {
        Doppelrahmen ist;
        Doppelrahmen soll;
    };
    // A first byte with the high bit set marks the last frame, and its low bits count the message
    // bytes in it. For entry 60 the first frame is 03 with three bytes, the second 82 with two, 60
    // and FF, so its closing 00 is filler.
    const Fall faelle[] = {
        {Befehl::KurzwahlEintragLesen(60), {{0x03, 0xCC, 0x06, 0x03}, {0x82, 60, 0xFF, 0x00}}},
        {Befehl::DiagnoseEin({0x12, 0x34, 0x56, 0x78}), {{0x03, 0xDD, 0x00, 0x12}, {0x83, 0x34, 0x56, 0x78}}},
        {Befehl::DiagnoseAus, {{0x03, 0xDD, 0x01, 0x00}, {0x83, 0x00, 0x00, 0x00}}},
        {Befehl::Klingeln(2, true), {{0x03, 0xDD, 0x03, 0x02}, {0x83, 0x00, 0x01, 0x00}}},
        {Befehl::Klingeln(7, false), {{0x03, 0xDD, 0x03, 0x07}, {0x83, 0x00, 0x00, 0x00}}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll);
}

} // namespace
