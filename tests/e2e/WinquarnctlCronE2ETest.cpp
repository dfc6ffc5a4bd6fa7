/*
 * Checks end to end that winquarnctl, given no bus address but only XDG_RUNTIME_DIR, reaches the
 * running window over D-Bus. The one test starts the simulator, a private bus on a socket in a
 * temporary directory, the window on that bus, and last the client. The order matters: the
 * settings need the simulator's pty path, and the window needs a bus that already listens. The
 * device path in the client's JSON must be the simulator's pty, which ties both ends together.
 */
#include "BusSitzung.h"
#include "ProgrammLauf.h"
#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The window on the user's bus at $XDG_RUNTIME_DIR/bus, as systemd sets it up, and
// winquarnctl started as cron starts it: without DBUS_SESSION_BUS_ADDRESS. The window holds
// the port, so only a run through it can answer.
TEST(WinquarnctlCronE2E, StatusFindetDasFensterAmBusDesLaufzeitordners)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon not installed";
    TestHeim heim;
    SimProzess sim({QStringLiteral("--fast")});
    ASSERT_TRUE(sim.starten());
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad()));
    QTemporaryDir laufzeit;
    ASSERT_TRUE(QFile::setPermissions(laufzeit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString adresse = QStringLiteral("unix:path=") + laufzeit.filePath(QStringLiteral("bus"));

    QProcess bus;
    // With --nofork the daemon stays the direct child of this QProcess, so terminate() at the end
    // reaches it.
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--address=") + adresse, QStringLiteral("--print-address")});
    ASSERT_TRUE(bus.waitForStarted(5000));
    // The daemon prints its address once it listens, so a readable line means that the socket
    // exists and the window can connect.
    ASSERT_TRUE(WarteAuf([&bus] { return bus.canReadLine(); }, 5000)) << "the bus did not come up";

    QProcess fenster;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    fenster.setProcessEnvironment(umgebung);
    fenster.start(QStringLiteral(WINQUARN_BIN), {});
    ASSERT_TRUE(fenster.waitForStarted(5000));
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("read charge"), 15000));

    QProcessEnvironment cron = OhneSitzung();
    cron.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
    Programmergebnis status;
    // The window may read the device before it answers on the bus, so status is repeated for up to
    // 10 s. The variable keeps the last run, for the failure text and the check below.
    EXPECT_TRUE(WarteAuf(
        [&] {
            status = ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("status"), QStringLiteral("--json")},
                                        cron);
            return status.code == 0;
        },
        10000))
        << status.code << " " << status.meldungen.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(status.ausgabe).object()[QStringLiteral("geraet")].toString(), sim.ptyPfad());

    fenster.terminate();
    fenster.waitForFinished(15000);
    bus.terminate();
    bus.waitForFinished(5000);
}

} // namespace
