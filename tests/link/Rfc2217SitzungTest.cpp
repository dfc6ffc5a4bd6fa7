#include "link/Rfc2217Sitzung.h"

#include <gtest/gtest.h>

namespace {

QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return b;
}

constexpr int IAC = 255, SB = 250, SE = 240, WILL = 251, WONT = 252, DO = 253, DONT = 254;
constexpr int COM = 44;

QByteArray Unter(std::initializer_list<int> inhalt)
{
    return B({IAC, SB, COM}) + B(inhalt) + B({IAC, SE});
}

// The server's five confirmations of 9600 8N1 without flow control.
QByteArray Bestaetigungen()
{
    return Unter({101, 0, 0, 0x25, 0x80}) + Unter({102, 8}) + Unter({103, 1}) + Unter({104, 1}) + Unter({105, 1});
}

TEST(Rfc2217Sitzung, BittetUmDieOptionUndStelltNachIhrerAnnahme9600_8N1Ein)
{
    Rfc2217Sitzung s;
    EXPECT_EQ(s.Beginnen(), B({IAC, WILL, COM, IAC, WILL, 0, IAC, DO, 0}));
    const Rfc2217Sitzung::Ergebnis e = s.Empfangen(B({IAC, DO, COM, IAC, DO, 0, IAC, WILL, 0}));
    // Answers to our own requests are not answered again; the settings follow at once.
    EXPECT_EQ(e.antwort, Unter({1, 0, 0, 0x25, 0x80}) + Unter({2, 8}) + Unter({3, 1}) + Unter({4, 1}) + Unter({5, 1}));
    EXPECT_EQ(s.Zustand(), Rfc2217Sitzung::Stand::Aushandeln);
    const QByteArray letzte = Unter({105, 1});
    ASSERT_TRUE(Bestaetigungen().endsWith(letzte));
    s.Empfangen(Bestaetigungen().chopped(letzte.size()));
    EXPECT_EQ(s.Zustand(), Rfc2217Sitzung::Stand::Aushandeln);
    // Bytes of the line before and after the last confirmation, in one piece.
    const Rfc2217Sitzung::Ergebnis bereit = s.Empfangen(B({0x11, 0x22}) + letzte + B({0x33}));
    EXPECT_EQ(s.Zustand(), Rfc2217Sitzung::Stand::Bereit);
    EXPECT_EQ(bereit.daten, B({0x11, 0x22, 0x33}));
    EXPECT_EQ(bereit.vorBereitschaft, 2);
}

TEST(Rfc2217Sitzung, BeantwortetFremdeOptionswuenscheEinmalUndOhneSchleife)
{
    Rfc2217Sitzung s;
    s.Beginnen();
    // ser2net's greeting: SGA both ways, echo from it refused, binary, COM port.
    const QByteArray gruss = B({IAC, WILL, 3, IAC, DO, 3, IAC, WILL, 1, IAC, DONT, 1, IAC, DO, 0, IAC, WILL, 0, IAC, DO, COM});
    const Rfc2217Sitzung::Ergebnis e = s.Empfangen(gruss);
    EXPECT_TRUE(e.antwort.startsWith(B({IAC, DO, 3, IAC, WILL, 3, IAC, DONT, 1, IAC, SB})))
        << e.antwort.toHex(' ').toStdString();
    // The same requests again change nothing; only the echo it may not switch on is
    // refused again, which it does not answer.
    EXPECT_EQ(s.Empfangen(gruss).antwort, B({IAC, DONT, 1}));
    // Something never offered is refused, and a refusal of it is not answered.
    EXPECT_EQ(s.Empfangen(B({IAC, DO, 24})).antwort, B({IAC, WONT, 24}));
    EXPECT_TRUE(s.Empfangen(B({IAC, WONT, 24})).antwort.isEmpty());
}

TEST(Rfc2217Sitzung, DatenMitVerdoppeltemIacAuchUeberBlockgrenzen)
{
    Rfc2217Sitzung s;
    s.Beginnen();
    EXPECT_EQ(Rfc2217Sitzung::Verpacken(B({0x83, 0xFF, 0x00, 0xFF})), B({0x83, 0xFF, 0xFF, 0x00, 0xFF, 0xFF}));
    // A block that ends with IAC: the next one says what it was.
    Rfc2217Sitzung::Ergebnis e = s.Empfangen(B({0x03, 0xDD, IAC}));
    EXPECT_EQ(e.daten, B({0x03, 0xDD}));
    e = s.Empfangen(B({IAC, 0x01}));
    EXPECT_EQ(e.daten, B({0xFF, 0x01}));
    e = s.Empfangen(B({0x05, IAC}));
    e.daten += s.Empfangen(B({SB, COM, 107, 0, IAC})).daten;
    e.daten += s.Empfangen(B({SE, 0x06})).daten;
    EXPECT_EQ(e.daten, B({0x05, 0x06}));
    EXPECT_EQ(s.Zustand(), Rfc2217Sitzung::Stand::Aushandeln);
}

struct FehlerFall
{
    const char* name;
    QByteArray vomServer;
    Rfc2217Sitzung::Fehler fehler;
};

class Rfc2217FehlerTest : public ::testing::TestWithParam<FehlerFall>
{
};

TEST_P(Rfc2217FehlerTest, SchlechteAntwortLaesstDieAushandlungScheitern)
{
    Rfc2217Sitzung s;
    s.Beginnen();
    s.Empfangen(GetParam().vomServer);
    EXPECT_EQ(s.Zustand(), Rfc2217Sitzung::Stand::Gescheitert);
    EXPECT_EQ(s.Grund(), GetParam().fehler);
    EXPECT_FALSE(s.FehlerText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Antworten, Rfc2217FehlerTest,
    ::testing::Values(FehlerFall{"OptionAbgelehnt", B({IAC, DONT, COM}), Rfc2217Sitzung::Fehler::OptionAbgelehnt},
                      FehlerFall{"WertAbgeschnitten", B({IAC, DO, COM}) + Unter({101, 0x25, 0x80}),
                                 Rfc2217Sitzung::Fehler::Unterverhandlung},
                      FehlerFall{"OhneSe", B({IAC, DO, COM, IAC, SB, COM, 101, 0, 0, IAC, DO, 0}),
                                 Rfc2217Sitzung::Fehler::Unterverhandlung},
                      FehlerFall{"OhneEnde", B({IAC, DO, COM, IAC, SB, COM}) + QByteArray(100, 'x'),
                                 Rfc2217Sitzung::Fehler::Unterverhandlung},
                      FehlerFall{"AndereGeschwindigkeit", B({IAC, DO, COM}) + Unter({101, 0, 0, 0x4B, 0}),
                                 Rfc2217Sitzung::Fehler::EinstellungAbgelehnt},
                      FehlerFall{"Paritaet", B({IAC, DO, COM}) + Unter({103, 3}),
                                 Rfc2217Sitzung::Fehler::EinstellungAbgelehnt}),
    [](const ::testing::TestParamInfo<FehlerFall>& info) { return std::string(info.param.name); });

} // namespace
