#include "BusSitzung.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Dienst = QStringLiteral("de.mervold.winquarn");
const QString Objekt = QStringLiteral("/WinQuarn");
const QString Schnittstelle = QStringLiteral("de.mervold.WinQuarn");
const QString LeseGebuehren = QStringLiteral("read charge");

// The real program on a bus of its own (dbus-run-session) against quarn-sim; the test
// asks the bus with gdbus as any other client would.
class DBusE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both come with the packages the project installs: without them these tests fail
        // rather than pass unseen.
        const QStringList fehlend = FehlendeBusWerkzeuge();
        ASSERT_TRUE(fehlend.isEmpty()) << fehlend.join(u' ').toStdString() << " not installed";
    }

    void TearDown() override
    {
        if (monitor.state() != QProcess::NotRunning) {
            monitor.kill();
            monitor.waitForFinished(3000);
        }
        bus.Beenden();
    }

    // Starts winquarn with the start option "ZYKLISCH" on a bus of its own.
    void Starten()
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")});
        ASSERT_TRUE(sim->starten());
        sim->befehl(QStringLiteral("units 21 7"));
        ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("units"), 5000));
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nKosten=0,12\nWartezeit=1\n"
                                        "[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        ASSERT_NO_FATAL_FAILURE(bus.Starten({QStringLiteral("ZYKLISCH")}));
    }

    // The property as a client reads it; empty when the call fails.
    QString Eigenschaft(const QString& name) const
    {
        QProcess gdbus;
        gdbus.setProcessEnvironment(bus.Umgebung());
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), Dienst,
                     QStringLiteral("--object-path"), Objekt, QStringLiteral("--method"),
                     QStringLiteral("org.freedesktop.DBus.Properties.Get"), Schnittstelle, name});
        if (!gdbus.waitForFinished(5000) || gdbus.exitStatus() != QProcess::NormalExit || gdbus.exitCode() != 0) {
            gdbus.kill();
            gdbus.waitForFinished(1000);
            return {};
        }
        return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
    }

    void MonitorStarten()
    {
        monitor.setProcessEnvironment(bus.Umgebung());
        monitor.setProcessChannelMode(QProcess::MergedChannels);
        monitor.start(QStringLiteral("gdbus"), {QStringLiteral("monitor"), QStringLiteral("--session"),
                                                QStringLiteral("--dest"), Dienst,
                                                QStringLiteral("--object-path"), Objekt});
        ASSERT_TRUE(monitor.waitForStarted(5000));
        // Once it has named the owner, its subscription is in place at the bus.
        ASSERT_TRUE(WarteAuf([this] { return MonitorText().contains(QStringLiteral("is owned by")); }, 5000))
            << MonitorText().toStdString();
    }

    QString MonitorText()
    {
        monitorAusgabe += QString::fromUtf8(monitor.readAll());
        return monitorAusgabe;
    }

    qsizetype Aenderungen() { return MonitorText().count(QStringLiteral("PropertiesChanged")); }

    // The values of a property as gdbus prints it, "(<'a;b;c'>,)".
    static QStringList Text(const QString& ausgabe)
    {
        const qsizetype anfang = ausgabe.indexOf(u'\'');
        const qsizetype ende = ausgabe.lastIndexOf(u'\'');
        if (anfang < 0 || ende <= anfang)
            return {};
        return ausgabe.mid(anfang + 1, ende - anfang - 1).split(u';');
    }

    static QString Betrag(QString text) { return text.replace(u'.', QLocale::system().decimalPoint()); }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    BusSitzung bus;
    QProcess monitor;
    QString monitorAusgabe;
};

TEST_F(DBusE2E, EigenschaftenNachDemLesenUndEineAenderungJeGebuehrenlauf)
{
    Starten();
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 15000));
    // The pass follows the block within moments.
    QStringList einheiten;
    EXPECT_TRUE(WarteAuf([&] { return (einheiten = Text(Eigenschaft(QStringLiteral("DDEEinheiten")))).size() == 8; },
                         5000));
    ASSERT_EQ(einheiten.size(), 8) << einheiten.join(u';').toStdString();
    const int einheiten21 = einheiten[0].toInt();
    EXPECT_GE(einheiten21, 7) << "the units given to 21 before the start";
    const QStringList kosten = Text(Eigenschaft(QStringLiteral("DDEKosten")));
    ASSERT_EQ(kosten.size(), 8);
    EXPECT_EQ(kosten[0], Betrag(QString::number(einheiten21 * 0.12, 'f', 2)));

    MonitorStarten();
    sim->befehl(QStringLiteral("units 21 2"));
    // The cyclic read comes one minute after the start.
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 75000, 2));
    EXPECT_TRUE(WarteAuf([this] { return Aenderungen() >= 1; }, 5000)) << MonitorText().toStdString();
    // Nothing more follows for this pass.
    WarteAuf([] { return false; }, 700);
    EXPECT_EQ(Aenderungen(), 1) << MonitorText().toStdString();

    QStringList nachher = einheiten;
    nachher[0] = QString::number(einheiten21 + 2);
    const QString neu = QStringLiteral("'DDEEinheiten': <'%1'>").arg(nachher.join(u';'));
    EXPECT_TRUE(MonitorText().contains(neu)) << MonitorText().toStdString();
    EXPECT_EQ(Text(Eigenschaft(QStringLiteral("DDEEinheiten"))), nachher);
}

} // namespace
