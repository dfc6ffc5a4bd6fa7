#include "link/NetzAdresse.h"
#include "link/WahlLeitung.h"

#include <gtest/gtest.h>

namespace {

struct AdressFall
{
    const char* wert;
    bool gueltig;
    NetzAdresse::Art art = NetzAdresse::Art::Roh;
    const char* host = "";
    quint16 port = 0;
};

class NetzAdresseLesenTest : public ::testing::TestWithParam<AdressFall>
{
};

TEST_P(NetzAdresseLesenTest, WertWirdZuAdresseOderAbgelehnt)
{
    const AdressFall& f = GetParam();
    const std::optional<NetzAdresse> a = NetzAdresseLesen(QString::fromUtf8(f.wert));
    ASSERT_EQ(a.has_value(), f.gueltig) << f.wert;
    if (!a)
        return;
    EXPECT_EQ(a->art, f.art);
    EXPECT_EQ(a->host, QString::fromUtf8(f.host));
    EXPECT_EQ(a->port, f.port);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, NetzAdresseLesenTest,
    ::testing::Values(AdressFall{"tcp://pi.local:3001", true, NetzAdresse::Art::Roh, "pi.local", 3001},
                      AdressFall{"rfc2217://pi.local:3001", true, NetzAdresse::Art::Rfc2217, "pi.local", 3001},
                      AdressFall{"  RFC2217://127.0.0.1:65535/ ", true, NetzAdresse::Art::Rfc2217, "127.0.0.1", 65535},
                      AdressFall{"tcp://[::1]:1", true, NetzAdresse::Art::Roh, "::1", 1},
                      AdressFall{"tcp://pi.local", false},
                      AdressFall{"tcp://:3001", false},
                      AdressFall{"tcp://pi.local:0", false},
                      AdressFall{"tcp://pi.local:65536", false},
                      AdressFall{"tcp://pi.local:30a1", false},
                      AdressFall{"tcp://pi.local:3001/pfad", false},
                      AdressFall{"tcp://user@pi.local:3001", false},
                      AdressFall{"tcp://pi local:3001", false},
                      AdressFall{"tcp://[::1:3001", false},
                      AdressFall{"tcp://::1:3001", false},
                      AdressFall{"socket://pi.local:3001", false},
                      AdressFall{"/dev/ttyUSB0", false}));

TEST(NetzAdresse, ZielSetztIpv6InKlammern)
{
    EXPECT_EQ(NetzAdresseLesen(QStringLiteral("tcp://[fe80::1]:3001"))->Ziel(), QStringLiteral("[fe80::1]:3001"));
    EXPECT_EQ(NetzAdresseLesen(QStringLiteral("rfc2217://pi.local:3001"))->Ziel(), QStringLiteral("pi.local:3001"));
}

TEST(LeitungsArt, NetzwerkwerteAuchFehlerhafteSindKeinGeraetepfad)
{
    EXPECT_EQ(LeitungsArtFuer(QStringLiteral("/dev/ttyUSB0")), LeitungsArt::Seriell);
    EXPECT_EQ(LeitungsArtFuer(QStringLiteral("rfc2217://pi.local:3001")), LeitungsArt::Netz);
    // A mistyped port must reach the network line's message, not "no such device".
    EXPECT_EQ(LeitungsArtFuer(QStringLiteral("tcp://pi.local")), LeitungsArt::Netz);
}

} // namespace
