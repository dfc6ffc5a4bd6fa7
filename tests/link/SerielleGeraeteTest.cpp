/*
 * Checks how found serial devices get a lasting name and how they are described to the user. A
 * temporary folder plays the device directory, so the tests need no hardware: plain files stand
 * for the devices and a symbolic link for the stable name. The device list goes through
 * StabileNamenEinsetzen, and the result is then searched with GeraetZuPfad.
 */
#include "link/SerielleGeraete.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A /dev in miniature: two "devices" and a by-id folder with a link to one of them.
class ByIdVerzeichnis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"ttyUSB0", "ttyUSB1"}) {
            QFile geraet(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(geraet.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("by-id")));
        // The target is relative to the folder that holds the link, so from by-id it leads one
        // level up to ttyUSB1. ttyUSB0 gets no link and serves as the counterexample.
        ASSERT_TRUE(QFile::link(QStringLiteral("../ttyUSB1"), byId() + QStringLiteral("/usb-FTDI_FT232R_A1-if00-port0")));
    }

    QString byId() const { return dir.filePath(QStringLiteral("by-id")); }
    SeriellesGeraet Geraet(const QString& name) const
    {
        SeriellesGeraet g;
        // Both paths start out equal; the replacement may change pfad, while systemPfad must keep
        // the real device file.
        g.systemPfad = g.pfad = dir.filePath(name);
        g.usb = true;
        return g;
    }

    QTemporaryDir dir;
};

TEST_F(ByIdVerzeichnis, EinAdapterMitStabilemNamenWirdUnterIhmGefuehrtDerAndereBehaeltSeinenPfad)
{
    // The list is const, so indexing it does not detach the shared data and the element addresses
    // compared below stay the same.
    const QList<SeriellesGeraet> geraete =
        StabileNamenEinsetzen({Geraet(QStringLiteral("ttyUSB0")), Geraet(QStringLiteral("ttyUSB1"))}, byId());
    ASSERT_EQ(geraete.size(), 2);
    EXPECT_EQ(geraete[0].pfad, dir.filePath(QStringLiteral("ttyUSB0")));
    EXPECT_EQ(geraete[1].pfad, byId() + QStringLiteral("/usb-FTDI_FT232R_A1-if00-port0"));
    EXPECT_EQ(geraete[1].systemPfad, dir.filePath(QStringLiteral("ttyUSB1")));

    // A stored stable name and the system path it leads to both find the device.
    EXPECT_EQ(GeraetZuPfad(geraete, geraete[1].pfad), &geraete[1]);
    EXPECT_EQ(GeraetZuPfad(geraete, dir.filePath(QStringLiteral("ttyUSB1"))), &geraete[1]);
    EXPECT_EQ(GeraetZuPfad(geraete, dir.filePath(QStringLiteral("ttyS0"))), nullptr);
}

TEST_F(ByIdVerzeichnis, OhneVerzeichnisBleibenDieSystempfade)
{
    // A missing by-id folder is no error: the device stays in the list under its system path.
    const QList<SeriellesGeraet> geraete =
        StabileNamenEinsetzen({Geraet(QStringLiteral("ttyUSB1"))}, dir.filePath(QStringLiteral("fehlt")));
    EXPECT_EQ(geraete.front().pfad, dir.filePath(QStringLiteral("ttyUSB1")));
}

TEST(SeriellesGeraet, BeschreibungNenntHerstellerProduktUndSeriennummerSoweitBekannt)
{
    struct Fall
    {
        SeriellesGeraet geraet;
        const char* erwartet;
    };
    // Each filled row leaves the first two fields empty and then gives maker, product, serial
    // number and the USB flag. The rows drop parts in turn, so a stray space or comma around a
    // missing part would show.
    const Fall faelle[] = {
        {{{}, {}, QStringLiteral("FTDI"), QStringLiteral("FT232R USB UART"), QStringLiteral("A1"), true},
         "FTDI FT232R USB UART, Seriennummer A1"},
        {{{}, {}, {}, QStringLiteral("FT232R USB UART"), {}, true}, "FT232R USB UART"},
        {{{}, {}, {}, {}, QStringLiteral("A1"), true}, "Seriennummer A1"},
        // udev often names the maker in the product too; it is said once
        {{{}, {}, QStringLiteral("Prolific"), QStringLiteral("Prolific"), {}, true}, "Prolific"},
        {{}, ""},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(fall.geraet.Beschreibung(), QString::fromUtf8(fall.erwartet));
}

} // namespace
