#include "model/Windows1252.h"

#include <gtest/gtest.h>

namespace {

// The code page's own characters between 0x80 and 0x9F, the Latin-1 range above and a
// character it cannot hold, which becomes '?'.
TEST(Windows1252, KodiertDieZeichenDerCodeseite)
{
    struct Fall
    {
        QString text;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {QStringLiteral("Müller & Söhne"), QByteArray("M\xFCller & S\xF6hne")},
        {QStringLiteral("€ „Straße“ – Œ"), QByteArray("\x80 \x84Stra\xDF" "e\x93 \x96 \x8C")},
        {QStringLiteral("Ωmega"), QByteArray("?mega")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(Windows1252::Kodieren(f.text), f.bytes);
        EXPECT_EQ(Windows1252::Darstellbar(f.text), !f.bytes.contains('?'));
        if (!f.bytes.contains('?')) {
            EXPECT_EQ(Windows1252::Dekodieren(f.bytes), f.text);
        }
    }
}

} // namespace
