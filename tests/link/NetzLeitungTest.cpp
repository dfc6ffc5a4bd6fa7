/*
 * Runs NetzLeitung against a small scripted server on the loopback interface and checks how
 * openings end, how bytes pass in both directions and how a lost connection is reported. A test
 * lists timed steps for Attrappe, takes the address from Wert and hands it to the helper Oeffnen,
 * which waits in the event loop and collects the result in an Ausgang. Server and line share one
 * thread, so nothing moves on either side unless events are processed; that is why the waits go
 * through Warten. The helpers B, Unter and Angenommen build the Telnet bytes of the RFC 2217
 * negotiation.
 */
#include "link/NetzLeitung.h"
#include "link/OeffnungsMeldung.h"
#include "resources/Meldungen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <netdb.h>

#include <functional>
#include <memory>

namespace {

// Takes ints so that values above 127 and zero bytes can be written plainly; a string literal
// would end at the first zero when converted.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return b;
}

constexpr int IAC = 255, SB = 250, SE = 240, DO = 253, DONT = 254, COM = 44;

// Frames the content as a COM port subnegotiation: IAC SB 44, the content, IAC SE. The content is
// not escaped, so a 255 in it would have to be given twice.
QByteArray Unter(std::initializer_list<int> inhalt)
{
    return B({IAC, SB, COM}) + B(inhalt) + B({IAC, SE});
}

// What an agreeable server sends: it accepts the option and then confirms the five settings. The
// speed travels as four bytes, high byte first: 0x00002580 is 9600.
QByteArray Angenommen()
{
    return B({IAC, DO, COM}) + Unter({101, 0, 0, 0x25, 0x80}) + Unter({102, 8}) + Unter({103, 1})
           + Unter({104, 1}) + Unter({105, 1});
}

// One step of a server on loopback: bytes it sends after a pause, or its hanging up.
struct Schritt
{
    // Counted from the step before, not from the connection.
    int nachMs = 0;
    QByteArray senden;
    bool auflegen = false;
};

// A server on 127.0.0.1 that plays its steps to each client, whatever the client says,
// and keeps what it received.
class Attrappe
{
public:
    explicit Attrappe(QList<Schritt> schritte) : schritte_(std::move(schritte))
    {
        // Port 0 lets the system choose a free one, which Wert reads back afterwards, so tests do
        // not collide over a fixed number.
        server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { empfangen += s->readAll(); });
                // Adds up the pauses, because the timers are all started at once. Steps with
                // pauses of 0, 200 and 20 ms therefore fire 0, 200 and 220 ms after the
                // connection.
                int zeit = 0;
                for (const Schritt& schritt : schritte_) {
                    zeit += schritt.nachMs;
                    // The socket is the timer's context object, so a step still pending when the
                    // socket is destroyed is dropped. The step is captured by copy, as the loop
                    // variable is gone by then.
                    QTimer::singleShot(zeit, s, [s, schritt] {
                        if (!schritt.senden.isEmpty()) {
                            s->write(schritt.senden);
                            s->flush();
                        }
                        // Hanging up comes after the write, and disconnectFromHost first sends
                        // what is still buffered, so a step can say its last words and leave.
                        if (schritt.auflegen)
                            s->disconnectFromHost();
                    });
                }
            }
        });
    }

    QString Wert(const char* schema) const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(schema)).arg(server_.serverPort());
    }

    // Gathers the bytes of all clients in one array; a second connection appends to what the first
    // one sent.
    QByteArray empfangen;

private:
    // Declared before server_ and so destroyed after it, like empfangen. The sockets are children
    // of the server and go with it, while what their handlers use still exists.
    QList<Schritt> schritte_;
    QTcpServer server_;
};

// Keeps the event loop running until the condition holds or the time is up. The default of 8
// seconds outlasts the 5 seconds after which an opening gives up, so a case that ends in a timeout
// still finishes in here.
bool Warten(const std::function<bool()>& bedingung, int ms = 8000)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, since the condition may have come true in the last round before the
    // deadline.
    return bedingung();
}

// The defaults describe an opening that has not succeeded and has no error yet; meldung stays 0
// when the line opens.
struct Ausgang
{
    bool offen = false;
    Leitung::Oeffnungsfehler fehler = Leitung::Oeffnungsfehler::Keiner;
    int meldung = 0;
    int ticksWaehrendDesVerbindens = 0;
};

// Opens the line and waits for the end of the opening; meanwhile a timer of the event
// loop keeps ticking, which it could not if anything blocked.
Ausgang Oeffnen(NetzLeitung& leitung, const QString& wert)
{
    Ausgang a;
    // Has to exist before the opening starts, or a result signalled early would be missed.
    QSignalSpy beendet(&leitung, &Leitung::oeffnungBeendet);
    QTimer ticker;
    // Verbindet() counts as 0 or 1, so only ticks that fall into the connecting phase are added.
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { a.ticksWaehrendDesVerbindens += leitung.Verbindet(); });
    ticker.start(10);
    // A value refused at once is complete here: no connection is under way and no signal is waited
    // for.
    if (!leitung.Oeffnen(QStringLiteral("COM2"), wert)) {
        a.fehler = leitung.OeffnenFehler();
        a.meldung = OeffnungsMeldungFuer(a.fehler, QStringLiteral("COM2"), wert).nummer;
        return a;
    }
    EXPECT_TRUE(leitung.Verbindet());
    EXPECT_TRUE(Warten([&] { return !beendet.isEmpty(); })) << "the opening never ended";
    // The signal carries success as its first argument. If it never came, the opening counts as
    // failed.
    a.offen = !beendet.isEmpty() && beendet.first().first().toBool();
    EXPECT_EQ(a.offen, leitung.IstOffen());
    a.fehler = leitung.OeffnenFehler();
    a.meldung = a.offen ? 0 : OeffnungsMeldungFuer(a.fehler, QStringLiteral("COM2"), wert).nummer;
    return a;
}

struct AntwortFall
{
    const char* name;
    const char* schema;
    QList<Schritt> schritte;
    Leitung::Oeffnungsfehler fehler;
    int meldung;
};

class NetzLeitungSchlechteAntwort : public ::testing::TestWithParam<AntwortFall>
{
};

// Whatever the server does wrong, the line must end closed, with the expected error and message
// number, and no longer connecting. A write afterwards gives NichtOffen, not the Fehler that
// follows the loss of an open line.
TEST_P(NetzLeitungSchlechteAntwort, JedeHatIhreMeldungUndNichtsBlockiert)
{
    const AntwortFall& f = GetParam();
    // The server takes its time, as one on the network does, so that the opening
    // visibly runs beside the event loop.
    QList<Schritt> schritte = f.schritte;
    // With the ticker at 10 ms, a pause of 50 ms leaves room for several ticks before the server
    // says anything. first() needs each case to have at least one step.
    schritte.first().nachMs += 50;
    Attrappe server(schritte);
    NetzLeitung leitung;
    const Ausgang a = Oeffnen(leitung, server.Wert(f.schema));
    EXPECT_FALSE(a.offen);
    EXPECT_EQ(a.fehler, f.fehler);
    EXPECT_EQ(a.meldung, f.meldung);
    EXPECT_GT(a.ticksWaehrendDesVerbindens, 0);
    EXPECT_FALSE(leitung.Verbindet());
    EXPECT_EQ(leitung.Schreiben("\x83\x0A\x00\x00"), Leitung::SchreibErgebnis::NichtOffen);
}

using F = Leitung::Oeffnungsfehler;

// The truncated case confirms the speed with two bytes where four belong. In the one without SE,
// an IAC DO interrupts the subnegotiation, which is an error at once, whereas one that merely
// stays open runs into the timeout. The other speed is 0x4B00, which is 19200 and not 9600. Both
// busy cases differ in wording and mode, yet must give the same error, and a hang-up without a
// word is told apart from them.
INSTANTIATE_TEST_SUITE_P(
    Server, NetzLeitungSchlechteAntwort,
    ::testing::Values(
        AntwortFall{"OptionAbgelehnt", "rfc2217", {{0, B({IAC, DONT, COM})}}, F::OptionAbgelehnt, MeldungNetzOptionAbgelehnt},
        AntwortFall{"UnterverhandlungAbgeschnitten", "rfc2217",
                    {{0, B({IAC, DO, COM}) + Unter({101, 0x25, 0x80})}}, F::AushandlungFehlerhaft,
                    MeldungNetzAushandlungFehlerhaft},
        AntwortFall{"UnterverhandlungOhneSe", "rfc2217",
                    {{0, B({IAC, DO, COM, IAC, SB, COM, 101, 0, 0, 0x25, 0x80, IAC, DO, 0})}},
                    F::AushandlungFehlerhaft, MeldungNetzAushandlungFehlerhaft},
        AntwortFall{"UnterverhandlungBleibtOffen", "rfc2217",
                    {{0, B({IAC, DO, COM, IAC, SB, COM, 101, 0, 0})}}, F::Zeitueberschreitung,
                    MeldungNetzZeitueberschreitung},
        AntwortFall{"AndereGeschwindigkeit", "rfc2217", {{0, B({IAC, DO, COM}) + Unter({101, 0, 0, 0x4B, 0})}},
                    F::EinstellungAbgelehnt, MeldungNetzEinstellungAbgelehnt},
        AntwortFall{"ZweiterClientRfc2217", "rfc2217",
                    {{0, B({IAC, DO, COM}) + QByteArray("Port already in use\r\n"), true}}, F::ServerBelegt,
                    MeldungNetzBelegt},
        AntwortFall{"ZweiterClientRoh", "tcp", {{0, QByteArray("Port's device already in use\r\n"), true}},
                    F::ServerBelegt, MeldungNetzBelegt},
        AntwortFall{"AuflegenOhneWort", "rfc2217", {{0, {}, true}}, F::ServerBeendet, MeldungNetzBeendet}),
    [](const ::testing::TestParamInfo<AntwortFall>& info) { return std::string(info.param.name); });

TEST(NetzLeitung, OhneServerAbgewiesenUndFalscherWertSofortAbgelehnt)
{
    quint16 frei = 0;
    {
        // The system picks a free port, and the end of this block closes it again, so the
        // connection that follows finds no listener and is refused.
        QTcpServer probe;
        probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        frei = probe.serverPort();
    }
    NetzLeitung leitung;
    Ausgang a = Oeffnen(leitung, QStringLiteral("tcp://127.0.0.1:%1").arg(frei));
    EXPECT_EQ(a.fehler, F::Abgewiesen);
    EXPECT_EQ(a.meldung, MeldungNetzAbgewiesen);
    a = Oeffnen(leitung, QStringLiteral("tcp://127.0.0.1"));
    EXPECT_EQ(a.fehler, F::AdresseUngueltig);
    EXPECT_EQ(a.meldung, MeldungNetzAdresseUngueltig);
}

TEST(NetzLeitung, NameDerSichNichtAufloesenLaesstHatSeineMeldung)
{
    // Names under .invalid never resolve; whether this machine's resolver says so at once,
    // or has no name server to ask and only gives up late, is its own affair.
    const char* const name = "quarn.invalid";
    addrinfo* liste = nullptr;
    const int antwort = ::getaddrinfo(name, nullptr, nullptr, &liste);
    if (liste)
        ::freeaddrinfo(liste);
    // EAI_NONAME is the resolver's definite answer that the name does not exist. With another
    // result, such as a temporary failure, the line could not be expected to report an unknown
    // name.
    if (antwort != EAI_NONAME)
        GTEST_SKIP() << "the resolver gives no plain answer for " << name << ": " << ::gai_strerror(antwort);

    NetzLeitung leitung;
    const Ausgang a = Oeffnen(leitung, QStringLiteral("rfc2217://%1:3001").arg(QLatin1String(name)));
    EXPECT_EQ(a.fehler, F::NameUnbekannt);
    EXPECT_EQ(a.meldung, MeldungNetzNameUnbekannt);
}

// The steps fire 0, 200, 220, 240 and 260 ms after the connection. Cutting one byte off
// Angenommen() removes the final SE, so the negotiation completes only when the next segment
// brings it together with 0x83. The line's bytes then arrive as 83, 11 FF and FF 22; the doubled
// IAC becomes one 0xFF, and the short gaps leave a single block of four bytes.
TEST(NetzLeitung, DatenVorDemEndeDerAushandlungWerdenVerworfenDanachKommenBloeckeMitIacAmBlockende)
{
    // The first bytes come before the client has even spoken; the last confirmation and
    // the first byte of the line share a segment.
    Attrappe server({{0, B({0xDD, 0x00, 0x01})},
                     {200, Angenommen().chopped(1)},
                     {20, B({SE, 0x83})},
                     // IAC doubled, split over two segments.
                     {20, B({0x11, IAC})},
                     {20, B({IAC, 0x22})}});
    NetzLeitung leitung;
    QTemporaryDir verzeichnis;
    // Set before opening, since the three bytes that come ahead of the negotiation must reach the
    // log as well.
    leitung.ProtokollDateiSetzen(verzeichnis.filePath(QStringLiteral("winquarn.debug")));
    QSignalSpy bloecke(&leitung, &Leitung::datenEmpfangen);
    ASSERT_TRUE(Oeffnen(leitung, server.Wert("rfc2217")).offen);
    ASSERT_TRUE(Warten([&] { return !bloecke.isEmpty(); }));
    EXPECT_EQ(bloecke.size(), 1);
    EXPECT_EQ(bloecke.first().first().toByteArray(), B({0x83, 0x11, 0xFF, 0x22}));

    // Our own bytes go out with IAC doubled, after the negotiation.
    ASSERT_EQ(leitung.Schreiben(B({0x83, 0xFF, 0x00, 0x00})), Leitung::SchreibErgebnis::Uebergeben);
    // Compares the end only, because the client's negotiation bytes stand in front.
    ASSERT_TRUE(Warten([&] { return server.empfangen.endsWith(B({0x83, 0xFF, 0xFF, 0x00, 0x00})); }));

    // The traffic log has the line's bytes as on the serial port, and the early ones.
    leitung.Schliessen();
    QFile log(verzeichnis.filePath(QStringLiteral("winquarn.debug")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // DD 00 01 were kept from the receiver but are still recorded.
    EXPECT_TRUE(text.contains("Vor der Bereitschaft empfangen und verworfen, 3 Bytes\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Block empfangen, 4 Bytes\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("83 11 FF 22 \n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Block geschrieben, 4 Bytes\n")) << text.toStdString();
}

TEST(NetzLeitung, VerlorenWirdEinmalGemeldetUndDieLeitungOeffnetSichWieder)
{
    // The hang-up follows 300 ms after the confirmations, so the line is open by then and the
    // event is a loss rather than a failed opening.
    Attrappe server({{0, Angenommen()}, {300, {}, true}});
    NetzLeitung leitung;
    QSignalSpy verloren(&leitung, &Leitung::verloren);
    ASSERT_TRUE(Oeffnen(leitung, server.Wert("rfc2217")).offen);
    ASSERT_TRUE(Warten([&] { return !leitung.IstOffen(); }));
    // One more round of events, so that a second report still in the queue would be counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(verloren.size(), 1);
    // Lost, not merely closed: bytes of a job that expects no answer must not vanish unnoticed.
    EXPECT_EQ(leitung.Schreiben("\x81\x0C\x00\x00"), Leitung::SchreibErgebnis::Fehler);
    // The new client gets the same steps from the beginning. Opening clears the lost state, so the
    // next write is accepted again.
    EXPECT_TRUE(Oeffnen(leitung, server.Wert("rfc2217")).offen);
    EXPECT_EQ(leitung.Schreiben("\x81\x0C\x00\x00"), Leitung::SchreibErgebnis::Uebergeben);
    leitung.Schliessen();
    // Closing on purpose is no loss and adds no signal.
    EXPECT_EQ(verloren.size(), 1);
}

TEST(NetzLeitung, RohIstNachDerBedenkzeitOffenUndReichtBytesUnveraendert)
{
    // Without a negotiation nothing tells the line that the server is content, so the raw mode
    // waits a moment before it counts as open. The data comes 400 ms after the connection, once
    // that wait is over.
    Attrappe server({{400, B({0xFF, 0xFF, 0x03})}});
    NetzLeitung leitung;
    QSignalSpy bloecke(&leitung, &Leitung::datenEmpfangen);
    ASSERT_TRUE(Oeffnen(leitung, server.Wert("tcp")).offen);
    ASSERT_TRUE(Warten([&] { return !bloecke.isEmpty(); }));
    // Here 0xFF is an ordinary byte: all three arrive, where the RFC 2217 mode would make FF FF
    // into one.
    EXPECT_EQ(bloecke.first().first().toByteArray(), B({0xFF, 0xFF, 0x03}));
    ASSERT_EQ(leitung.Schreiben(B({0xFF})), Leitung::SchreibErgebnis::Uebergeben);
    // Compared as a whole: a raw client sends no negotiation, and its single 0xFF goes out
    // undoubled.
    ASSERT_TRUE(Warten([&] { return server.empfangen == B({0xFF}); }));
}

} // namespace
