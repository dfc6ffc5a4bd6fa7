/*
 * Passes failures and a status through the D-Bus encoding and back without a bus: what one
 * DBusWerte function produces goes straight into its counterpart. The two directions are thus
 * checked against each other, and only the prefix of the error names is compared on its own.
 */
#include "steuerung/DBusWerte.h"

#include <QDBusMessage>
#include <gtest/gtest.h>

namespace {

class FehlerUeberDenBus : public ::testing::TestWithParam<Ausgang>
{
};

// The client's exit code is all a script sees: each failure must come back as itself.
TEST_P(FehlerUeberDenBus, KommtAlsDerselbeAusgangZurueck)
{
    const QString name = DBusWerte::FehlerName(GetParam());
    EXPECT_TRUE(name.startsWith(DBusWerte::Schnittstelle + QStringLiteral(".Fehler."))) << name.toStdString();
    // The error message takes the place of a reply from the bus; QDBusError draws its name and
    // text from it, and both must survive.
    const Auftragsende ende = DBusWerte::EndeAusFehler(QDBusError(QDBusMessage::createError(name, QStringLiteral("Paßwort falsch"))));
    EXPECT_EQ(ende.ausgang, GetParam());
    EXPECT_EQ(ende.meldung, QStringLiteral("Paßwort falsch"));
}

INSTANTIATE_TEST_SUITE_P(Ausgaenge, FehlerUeberDenBus,
                         ::testing::Values(Ausgang::KeineAntwort, Ausgang::FalscherAufruf, Ausgang::PasswortAbgelehnt,
                                           Ausgang::Schnittstelle));

// NoReply bears the bus's own error name, not one under the Fehler prefix, so no Ausgang can be
// read out of it.
TEST(DBusWerte, EinFremderFehlerIstKeineAntwort)
{
    // A window that went away in the middle of the request.
    const Auftragsende ende =
        DBusWerte::EndeAusFehler(QDBusError(QDBusError::NoReply, QStringLiteral("Did not receive a reply")));
    EXPECT_EQ(ende.ausgang, Ausgang::KeineAntwort);
    EXPECT_FALSE(ende.meldung.isEmpty());
}

TEST(DBusWerte, StatusHinUndZurueck)
{
    AnlagenStatus s;
    s.anschluss = QStringLiteral("COM3");
    s.geraet = QStringLiteral("/dev/serial/by-id/usb-Quarn");
    s.firmware = QStringLiteral("1.99");
    s.nebenstellen = 3;
    s.diagnose = true;
    s.auftragLaeuft = true;
    s.letztesLesen = QDateTime(QDate(2026, 12, 16), QTime(3, 0, 5));
    const AnlagenStatus z = DBusWerte::StatusAusDBus(DBusWerte::StatusNachDBus(s));
    EXPECT_EQ(z.anschluss, s.anschluss);
    EXPECT_EQ(z.geraet, s.geraet);
    EXPECT_EQ(z.firmware, s.firmware);
    EXPECT_EQ(z.nebenstellen, 3);
    EXPECT_TRUE(z.diagnose);
    EXPECT_TRUE(z.auftragLaeuft);
    EXPECT_EQ(z.letztesLesen, s.letztesLesen);
    // A status without a reading must come back with an invalid date, not with some default
    // moment.
    EXPECT_FALSE(DBusWerte::StatusAusDBus(DBusWerte::StatusNachDBus({})).letztesLesen.isValid());
}

} // namespace
