#pragma once

#include "PtyKlient.h"
#include "SimProzess.h"

#include <gtest/gtest.h>

#include <memory>

// A running simulator with the test's raw end of its line.
struct SimVerbindung
{
    explicit SimVerbindung(const QStringList& optionen)
        : sim(optionen)
    {
        if (sim.starten())
            leitung = std::make_unique<PtyKlient>(sim.ptyPfad());
    }

    bool bereit() const { return leitung && leitung->offen(); }

    // Sends a single read frame and returns the raw answer.
    QByteArray anfragen(const QByteArray& rahmen, int stilleMs = 150)
    {
        leitung->schreiben(rahmen);
        return leitung->lesen(stilleMs);
    }

    SimProzess sim;
    std::unique_ptr<PtyKlient> leitung;
};

inline QByteArray bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int w : werte)
        b += static_cast<char>(w);
    return b;
}

inline const QByteArray lesenGrund = bytes({0x83, 0x0A, 0x00, 0x00});
inline const QByteArray lesenEndgeraet = bytes({0x83, 0x08, 0x00, 0x00});
inline const QByteArray lesenGebuehren = bytes({0x83, 0x06, 0x00, 0x00});
inline const QByteArray kurzwahlOeffnen = bytes({0x83, 0x02, 0x02, 0x00});

inline quint8 u8(const QByteArray& b, qsizetype i)
{
    return static_cast<quint8>(b.at(i));
}

// The payload of a raw answer without the count bytes and the last group's filler.
inline QByteArray nutzdaten(const QByteArray& roh)
{
    if (roh.size() < 4 || roh.size() % 4 != 0)
        return entpacken(roh);
    const int imLetzten = static_cast<quint8>(roh.at(roh.size() - 4)) - 0x80;
    return entpacken(roh).left(roh.size() / 4 * 3 - 3 + imLetzten);
}

// Every group but the last says "more follow"; the last carries 1 to 3 payload bytes.
inline void erwarteRahmung(const QByteArray& roh)
{
    ASSERT_FALSE(roh.isEmpty());
    ASSERT_EQ(roh.size() % 4, 0);
    const QByteArray z = zaehlbytes(roh);
    for (qsizetype i = 0; i + 1 < z.size(); ++i)
        EXPECT_EQ(u8(z, i), 0x03) << "group " << i;
    EXPECT_GE(u8(z, z.size() - 1), 0x81);
    EXPECT_LE(u8(z, z.size() - 1), 0x83);
}
