/*
 * Checks the order in which SitzungsbusAdresse looks for the session bus: the address from the
 * environment, then the socket in the runtime directory, then the one under /run/user. The
 * surroundings are passed in as values and a function, so each row describes its own machine.
 */
#include "steuerung/Sitzungsbus.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct BusFall
{
    const char* name;
    const char* adresse;
    const char* laufzeit;
    QSet<QString> sockets;
    const char* erwartet;
};

TEST(SitzungsbusAdresse, ErstDieUmgebungDannDerLaufzeitordnerDannRunUser)
{
    const BusFall faelle[] = {
        {"AdresseDerUmgebung", "unix:path=/tmp/x", "/run/user/1000", {QStringLiteral("/run/user/1000/bus")},
         "unix:path=/tmp/x"},
        {"Laufzeitordner", "", "/tmp/lauf", {QStringLiteral("/tmp/lauf/bus"), QStringLiteral("/run/user/1000/bus")},
         "unix:path=/tmp/lauf/bus"},
        {"RunUserOhneLaufzeitordner", "", "", {QStringLiteral("/run/user/1000/bus")}, "unix:path=/run/user/1000/bus"},
        // A runtime directory that is set but holds no bus is the answer: no other user's guess.
        {"LaufzeitordnerOhneBus", "", "/tmp/lauf", {QStringLiteral("/run/user/1000/bus")}, ""},
        {"KeinBus", "", "", {}, ""},
    };
    for (const BusFall& f : faelle) {
        SitzungsbusUmgebung u;
        u.adresse = QString::fromUtf8(f.adresse);
        u.laufzeit = QString::fromUtf8(f.laufzeit);
        u.uid = 1000;
        const QSet<QString> sockets = f.sockets;
        // Stands in for the file system: only paths listed in the row count as sockets. With uid
        // 1000 the last resort is /run/user/1000/bus.
        u.eigenerSocket = [sockets](const QString& pfad) { return sockets.contains(pfad); };
        EXPECT_EQ(SitzungsbusAdresse(u), QString::fromUtf8(f.erwartet)) << f.name;
    }
}

} // namespace
