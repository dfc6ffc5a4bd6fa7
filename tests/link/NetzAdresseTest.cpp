/*
 * Checks how the value configured for a line is read as a network address, how it is told apart
 * from a device path, and how a failed opening is worded for the user. A table of values runs
 * through NetzAdresseLesen, which yields an address or nothing. LeitungsArtFuer looks at the same
 * kind of value and picks the serial or the network line. The last test goes from an error code
 * and the value through OeffnungsMeldungFuer to a message number and text, which Meldung turns
 * into the final sentence.
 */
#include "link/NetzAdresse.h"
#include "link/OeffnungsMeldung.h"
#include "link/WahlLeitung.h"
#include "resources/Meldungen.h"

#include <gtest/gtest.h>

namespace {

// A refused value needs just the first two members; the defaults of the rest are never compared,
// because the test returns before it reads them.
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
    // A value that should be accepted but is not ends the test here, so the optional is not
    // dereferenced empty further down.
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
    // Ziel has to put back the brackets that parsing removed, or the port would run into the
    // address as fe80::1:3001.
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

namespace {

TEST(OeffnungsMeldung, NetzwerkfehlerNennenDenServerUndDenGrund)
{
    using F = Leitung::Oeffnungsfehler;
    const QString wert = QStringLiteral("rfc2217://pi.local:3001");
    struct Fall
    {
        F fehler;
        const char* text;
    };
    const Fall faelle[] = {
        {F::Abgewiesen, "Verbindung zu pi.local:3001 abgewiesen: dort nimmt kein Server Verbindungen an"},
        {F::Zeitueberschreitung, "Verbindung zu pi.local:3001 nicht möglich: keine Antwort innerhalb von 5 Sekunden"},
        // The resolver knows nothing of ports.
        {F::NameUnbekannt, "Rechner pi.local ist unbekannt: der Name lässt sich nicht auflösen"},
        {F::OptionAbgelehnt, "Server pi.local:3001 lehnt die Schnittstellensteuerung (RFC 2217) ab"},
        {F::AushandlungFehlerhaft, "Server pi.local:3001 antwortet fehlerhaft auf die Schnittstellensteuerung (RFC 2217)"},
        {F::EinstellungAbgelehnt, "Server pi.local:3001 stellt die Schnittstelle nicht auf 9600 Baud, 8N1 ein"},
        {F::ServerBelegt, "Schnittstelle am Server pi.local:3001 wird von einem anderen Programm benutzt"},
        {F::ServerBeendet, "Server pi.local:3001 beendet die Verbindung sofort wieder"},
    };
    for (const Fall& f : faelle) {
        // COM2 is handed in but appears in none of the expected texts: a network failure names the
        // server taken from the value. Only the unknown name goes without its port.
        const OeffnungsMeldung m = OeffnungsMeldungFuer(f.fehler, QStringLiteral("COM2"), wert);
        EXPECT_EQ(Meldung(m.nummer, m.text), QString::fromUtf8(f.text));
    }
    // With no port there is no server to name, so the message quotes the raw value and shows both
    // accepted forms.
    const OeffnungsMeldung falsch = OeffnungsMeldungFuer(F::AdresseUngueltig, QStringLiteral("COM2"), QStringLiteral("tcp://pi"));
    EXPECT_EQ(Meldung(falsch.nummer, falsch.text),
              QStringLiteral("Netzwerkadresse 'tcp://pi' ist ungültig: tcp://Rechner:Port oder rfc2217://Rechner:Port"));
    const OeffnungsMeldung weg = VerlustMeldungFuer(wert);
    EXPECT_EQ(Meldung(weg.nummer, weg.text),
              QStringLiteral("Verbindung zu pi.local:3001 unterbrochen: sie wird beim nächsten Auftrag neu aufgebaut"));
}

} // namespace
