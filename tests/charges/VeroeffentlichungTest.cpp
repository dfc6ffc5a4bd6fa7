/*
 * Publishes the charge texts on a D-Bus session bus and reads them back as a foreign program
 * would. The suite starts one private dbus-daemon, and each fixture test opens two connections to
 * it, server_ for the publisher and klient_ for the reader. Both ends run in the same thread, so
 * nothing arrives unless the event loop turns; Warten, Nachlaufen and Aufruf see to that. The last
 * test does without the daemon and covers a bus that cannot be reached.
 */
#include "charges/GebuehrenVeroeffentlichung.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
#include <functional>
#include <sys/types.h>

#include <gtest/gtest.h>

namespace {

// Counts the PropertiesChanged signals a client sees.
class Beobachter : public QObject
{
    Q_OBJECT

public:
    // Messages in order of arrival, kept whole so that a test can look at their arguments after
    // waiting.
    QList<QDBusMessage> signale;

public slots:
    // Connected by name through SLOT(), which needs Q_OBJECT and the moc file included at the end;
    // a rename has to be repeated in the connect call.
    void aenderung(const QDBusMessage& nachricht) { signale.append(nachricht); }
};

// Runs the event loop until the condition holds or the time is up, and reports which it was. The
// condition is asked before the first turn, once per turn and again at the end, so it should have
// no side effects.
bool Warten(const std::function<bool()>& bedingung, int ms = 5000)
{
    const QDeadlineTimer frist(ms);
    while (!bedingung() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

// Lets pending bus traffic arrive, to see that nothing more comes.
void Nachlaufen(int ms = 300)
{
    // Runs its full time in every case, so each use adds 300 ms to the test.
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A private session bus for the tests of this program, ended with it; the publisher
// and a client each get their own connection to it.
class VeroeffentlichungTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // With --fork the started process ends once the daemon runs in the background, which is
        // why waiting for its end is right here. When the start fails, adresse_ stays empty and
        // SetUp fails each test of the fixture.
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--print-address=1"),
                      QStringLiteral("--print-pid=1"), QStringLiteral("--fork"), QStringLiteral("--nopidfile")});
        if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
            return;
        // The first line is taken as the address and the second as the process id; with fewer
        // lines both stay unset.
        const QList<QByteArray> zeilen = daemon.readAllStandardOutput().trimmed().split('\n');
        if (zeilen.size() < 2)
            return;
        adresse_ = QString::fromUtf8(zeilen[0].trimmed());
        pid_ = zeilen[1].trimmed().toLongLong();
    }

    static void TearDownTestSuite()
    {
        // The forked daemon does not end with the QProcess object, so it is stopped by its id. The
        // check matters: kill() with 0 would signal the whole process group of the test program.
        if (pid_ > 0)
            ::kill(static_cast<pid_t>(pid_), SIGTERM);
    }

    void SetUp() override
    {
        // dbus is among the packages the project installs: without it these tests fail
        // rather than pass unseen.
        ASSERT_FALSE(adresse_.isEmpty()) << "dbus-daemon could not be started";
        // The two names make two separate connections; asking for the same name again would return
        // the existing one.
        server_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresse_, QStringLiteral("wq-server")));
        klient_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresse_, QStringLiteral("wq-klient")));
        ASSERT_TRUE(server_->isConnected());
        ASSERT_TRUE(klient_->isConnected());
    }

    void TearDown() override
    {
        // Qt closes a connection only when no QDBusConnection object refers to it any more, so the
        // members go first. The next test uses the same names and must get fresh connections.
        server_.reset();
        klient_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("wq-server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("wq-klient"));
    }

    QDBusMessage Aufruf(const QString& schnittstelle, const QString& methode, const QVariantList& argumente)
    {
        QDBusMessage aufruf = QDBusMessage::createMethodCall(kDienst, GebuehrenVeroeffentlichung::Objektpfad,
                                                             schnittstelle, methode);
        aufruf.setArguments(argumente);
        // Sent without blocking, because the publisher answers from this same thread: a blocking
        // wait would keep it from ever handling the call.
        QDBusPendingCall antwort = klient_->asyncCall(aufruf);
        EXPECT_TRUE(Warten([&] { return antwort.isFinished(); }));
        return antwort.reply();
    }

    QString Eigenschaft(const QString& name)
    {
        const QDBusMessage antwort = Aufruf(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                            {GebuehrenVeroeffentlichung::Schnittstelle, name});
        EXPECT_EQ(antwort.type(), QDBusMessage::ReplyMessage) << antwort.errorMessage().toStdString();
        // Get wraps the value in a D-Bus variant, which is unwrapped here. An error reply yields
        // an empty string, so only the check of the reply type tells it from an empty property.
        return antwort.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    const QString kDienst = QStringLiteral("de.mervold.winquarn");
    // Static because the daemon outlives the single test: set once by SetUpTestSuite and read by
    // every SetUp.
    static inline QString adresse_;
    static inline qint64 pid_ = 0;
    std::unique_ptr<QDBusConnection> server_;
    std::unique_ptr<QDBusConnection> klient_;
};

TEST_F(VeroeffentlichungTest, DienstnameAusDerProgrammdatei)
{
    // The name is built from the file name without its directory and without anything from the
    // first dot on, so "win quarn.x.y" leaves "win quarn". The blank becomes an underscore, and a
    // leading digit gets one in front, since an element of a bus name may not start with a digit.
    // Upper and lower case are kept.
    EXPECT_EQ(GebuehrenVeroeffentlichung::DienstnameFuer(QStringLiteral("/usr/bin/winquarn")), kDienst);
    EXPECT_EQ(GebuehrenVeroeffentlichung::DienstnameFuer(QStringLiteral("WinQuarn.exe")),
              QStringLiteral("de.mervold.WinQuarn"));
    EXPECT_EQ(GebuehrenVeroeffentlichung::DienstnameFuer(QStringLiteral("/opt/win quarn.x.y")),
              QStringLiteral("de.mervold.win_quarn"));
    EXPECT_EQ(GebuehrenVeroeffentlichung::DienstnameFuer(QStringLiteral("2quarn")),
              QStringLiteral("de.mervold._2quarn"));
}

// Empty until the first pass; then one announcement per pass carrying both finished texts.
TEST_F(VeroeffentlichungTest, EigenschaftenUndEinAenderungssignalJeDurchgang)
{
    GebuehrenVeroeffentlichung veroeffentlichung(QStringLiteral("/opt/bin/winquarn"), *server_);
    ASSERT_TRUE(veroeffentlichung.Angemeldet()) << veroeffentlichung.Fehlertext().toStdString();
    EXPECT_TRUE(veroeffentlichung.Fehlertext().isEmpty());

    Beobachter beobachter;
    // Subscribed before anything is published, as the bus does not repeat a signal for a late
    // listener.
    ASSERT_TRUE(klient_->connect(kDienst, GebuehrenVeroeffentlichung::Objektpfad,
                                 QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"), &beobachter,
                                 SLOT(aenderung(QDBusMessage))));
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEEinheiten")), QString());
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEKosten")), QString());

    veroeffentlichung.Veroeffentlichen(QStringLiteral("10;0;3;0;0;0;0;0"), QStringLiteral("1,20;0,00;0,36"));
    ASSERT_TRUE(Warten([&] { return !beobachter.signale.isEmpty(); }));
    // The first signal ends the wait; the extra time would reveal a second one, as separate
    // announcements for the two properties would cause.
    Nachlaufen();
    ASSERT_EQ(beobachter.signale.size(), 1);
    const QList<QVariant> argumente = beobachter.signale[0].arguments();
    // PropertiesChanged carries the interface name, the changed properties with their values and a
    // list of invalidated names.
    ASSERT_EQ(argumente.size(), 3);
    EXPECT_EQ(argumente[0].toString(), GebuehrenVeroeffentlichung::Schnittstelle);
    // The map arrives still packed as a QDBusArgument and has to be unpacked by qdbus_cast.
    const QVariantMap geaendert = qdbus_cast<QVariantMap>(argumente[1]);
    EXPECT_EQ(geaendert.value(QStringLiteral("DDEEinheiten")).toString(), QStringLiteral("10;0;3;0;0;0;0;0"));
    EXPECT_EQ(geaendert.value(QStringLiteral("DDEKosten")).toString(), QStringLiteral("1,20;0,00;0,36"));
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEEinheiten")), QStringLiteral("10;0;3;0;0;0;0;0"));
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEKosten")), QStringLiteral("1,20;0,00;0,36"));

    veroeffentlichung.Veroeffentlichen(QStringLiteral("11;0;3;0;0;0;0;0"), QStringLiteral("1,32;0,00;0,36"));
    // Waits for at least two, so that a surplus signal fails the count below and not the wait.
    ASSERT_TRUE(Warten([&] { return beobachter.signale.size() >= 2; }));
    Nachlaufen();
    EXPECT_EQ(beobachter.signale.size(), 2);
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEKosten")), QStringLiteral("1,32;0,00;0,36"));
}

TEST_F(VeroeffentlichungTest, BeschreibbarUndNurLesbar)
{
    GebuehrenVeroeffentlichung veroeffentlichung(QStringLiteral("winquarn"), *server_);
    ASSERT_TRUE(veroeffentlichung.Angemeldet());

    const QDBusMessage xml = Aufruf(QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                    QStringLiteral("Introspect"), {});
    const QString text = xml.arguments().value(0).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("<interface name=\"de.mervold.WinQuarn\">"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<property name=\"DDEEinheiten\" type=\"s\" access=\"read\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<property name=\"DDEKosten\" type=\"s\" access=\"read\"/>")));
    // The publishing method is for the program itself and must not appear among what bus clients
    // can call.
    EXPECT_FALSE(text.contains(QStringLiteral("Veroeffentlichen")));

    // The property is read-only: Set has to be answered with an error, and the text stays empty
    // because nothing was published.
    const QDBusMessage setzen = Aufruf(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                       {GebuehrenVeroeffentlichung::Schnittstelle, QStringLiteral("DDEKosten"),
                                        QVariant::fromValue(QDBusVariant(QStringLiteral("0")))});
    EXPECT_EQ(setzen.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(Eigenschaft(QStringLiteral("DDEKosten")), QString());
}

// A second program of the same name cannot take the name; it says so and runs on.
TEST_F(VeroeffentlichungTest, BelegterNameWirdGemeldetNichtFatal)
{
    GebuehrenVeroeffentlichung erste(QStringLiteral("winquarn"), *server_);
    ASSERT_TRUE(erste.Angemeldet());
    // Takes the client connection, because on the bus a name belongs to a connection; two objects
    // sharing one would not compete for it as two programs do.
    GebuehrenVeroeffentlichung zweite(QStringLiteral("winquarn"), *klient_);
    EXPECT_FALSE(zweite.Angemeldet());
    EXPECT_TRUE(zweite.Fehlertext().contains(kDienst)) << zweite.Fehlertext().toStdString();
    zweite.Veroeffentlichen(QStringLiteral("1"), QStringLiteral("2"));
    // The texts are kept in the object even when it holds no bus name.
    EXPECT_EQ(zweite.DDEKosten(), QStringLiteral("2"));
}

// Not part of the fixture, so it runs even where no dbus-daemon can be started.
TEST(Veroeffentlichung, OhneBusWirdNichtsVeroeffentlichtUndNichtsBricht)
{
    const QString name = QStringLiteral("wq-ohne-bus");
    {
        // The inner block ends the publisher, and with it the connection it was given, before the
        // name is disconnected below.
        GebuehrenVeroeffentlichung veroeffentlichung(
            QStringLiteral("winquarn"), QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name));
        EXPECT_FALSE(veroeffentlichung.Angemeldet());
        EXPECT_FALSE(veroeffentlichung.Fehlertext().isEmpty());
        veroeffentlichung.Veroeffentlichen(QStringLiteral("1;2"), QStringLiteral("0,12"));
        EXPECT_EQ(veroeffentlichung.DDEEinheiten(), QStringLiteral("1;2"));
        EXPECT_EQ(veroeffentlichung.DDEKosten(), QStringLiteral("0,12"));
    }
    QDBusConnection::disconnectFromBus(name);
}

} // namespace

#include "VeroeffentlichungTest.moc"
