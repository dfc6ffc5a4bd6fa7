/*
 * Runs the transfer of a configuration image to the device on an in-memory line, and checks the
 * bytes, the window's events and the summed pauses together. A click leads through the password
 * query and the takeover of the parameters to the base block, one record per extension, the end
 * message and, if wanted, the units. The fake window writes its answers and the display calls into
 * one event list, so their relative order can be tested. The remaining tests cover what stops or
 * delays a start: a refused password, an incomplete image, another device's image and a line that
 * is already held.
 */
#include "AnzeigeProtokoll.h"
#include "SpeicherLeitung.h"
#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// The messages on the wire: the payload of the groups up to each last group.
std::vector<QByteArray> Nachrichten(const QByteArray& roh)
{
    // A count byte below 80 hex means three payload bytes with more groups to follow; 80 hex plus
    // n closes the message with n bytes. So 81 0C 00 00 yields the single byte 0C and the two
    // fillers are dropped. Bytes after the last closing group are not returned, so a message cut
    // off halfway does not count.
    std::vector<QByteArray> nachrichten;
    QByteArray laufend;
    for (qsizetype g = 0; g + 4 <= roh.size(); g += 4) {
        // The cast is needed where char is signed: 81 hex would be negative there and never reach
        // the comparison with 80 hex.
        const auto zaehlbyte = static_cast<std::uint8_t>(roh[g]);
        const int nutz = zaehlbyte >= 0x80 ? zaehlbyte - 0x80 : 3;
        laufend += roh.mid(g + 1, nutz);
        if (zaehlbyte >= 0x80) {
            nachrichten.push_back(laufend);
            laufend.clear();
        }
    }
    return nachrichten;
}

// Copies the range out of the image, so the result does not depend on later changes to it.
QByteArray Bytes(const KonfigurationsAbbild& abbild, std::size_t beginn, std::size_t laenge)
{
    return QByteArray(reinterpret_cast<const char*>(abbild.Daten().data() + beginn),
                      static_cast<qsizetype>(laenge));
}

// The window: what it showed, and its answers on the password and the parameters in the
// same order of events.
class FensterAttrappe : public AnzeigeProtokoll, public KonfigurierVorgaben
{
public:
    // The hook runs after the query is logged but before the answer is given, which lets a test
    // act while the password is still open. The answer comes within the call, so a permitted
    // transfer has gone through, or is waiting for the line, when the click returns.
    void PasswortPruefen(Bescheid bescheid) override
    {
        ereignisse.push_back(QStringLiteral("passwort"));
        if (beimPruefen)
            beimPruefen();
        bescheid(passwortFreigabe);
    }
    void ParameterUebernehmen() override
    {
        // The byte count shows whether something was already sent when the parameters were taken
        // over; the transfer would then have started with old values. The line pointer must be set
        // before the first click, which SetUp does.
        ereignisse.push_back(QStringLiteral("uebernehmen nach %1 bytes").arg(leitung->bytes().size()));
    }
    bool EinheitenUebertragen() const override { return einheiten; }

    SpeicherLeitung* leitung = nullptr;
    Freigabe passwortFreigabe = Freigabe::Weiter;
    bool einheiten = false;
    std::function<void()> beimPruefen;
};

// The sequence on the in-memory line. Every pause is counted instead of waited, so that
// even the slow firmware runs at once and the sum of the pauses can be checked.
class KonfigurierSequenzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM1"), QStringLiteral("/dev/null")));
        fenster.leitung = &leitung;
        uebertragung.WarteSetzen(zaehlen);
    }

    // Prepares a complete image that matches the device. Firmware 195 is split into 1 and 95. The
    // fill starts at byte 6 and leaves the first six alone; byte 6 becomes 43, byte 7 becomes 50,
    // and values repeat only after 256 bytes because the factor 7 is odd.
    void Anlage(int firmware, int ports)
    {
        abbild.FirmwareSetzen(static_cast<std::uint8_t>(firmware / 100), static_cast<std::uint8_t>(firmware % 100));
        abbild.AbSchnittstellenSetzen(static_cast<std::uint8_t>(ports));
        // Distinct bytes everywhere, so that every message shows where it came from.
        for (std::size_t i = 6; i < KonfigurationsAbbild::AbbildGroesse; ++i)
            abbild[i] = static_cast<std::uint8_t>(i * 7 + 1);
        // Follows the fill, which would overwrite derived values from byte 6 onwards.
        abbild.AbgeleiteteWerteSetzen();
        abbild.VollstaendigSetzen(true);
        // The identity of the device read must equal that of the image, otherwise the sequence
        // refuses to send.
        abbild.GeleseneAnlageSetzen({firmware, ports});
    }

    // Asks the line's holder rather than the sequence: as long as a transfer runs, the sequence
    // occupies the line.
    bool Laeuft() const { return fuehrung.BelegtVon(&sequenz); }

    SpeicherLeitung leitung;
    KonfigurationsAbbild abbild;
    FensterAttrappe fenster;
    // Sum of all pauses, those of the framing included, whereas the list below keeps just the long
    // ones.
    int gewartetMs = 0;
    std::vector<int> pausen;
    // The sequence's own pauses are the long ones, the framing's those of 40 and 50 ms.
    std::function<void(int)> zaehlen = [this](int ms) {
        gewartetMs += ms;
        if (ms >= KonfigurierSequenz::kPauseMs)
            pausen.push_back(ms);
    };
    // The firmware is looked up when it is needed, not at construction, so the framing follows the
    // image that a test prepares later.
    Uebertragung uebertragung{leitung, [this] { return abbild.FirmwareNummer(); }};
    Leitungsfuehrung fuehrung{leitung};
    // The fake window is passed twice, once as the display and once as the source of password,
    // parameters and units.
    KonfigurierSequenz sequenz{fuehrung, uebertragung, abbild, fenster, fenster};
};

TEST_F(KonfigurierSequenzTest, Firmware200DreiAnschluesseSendetGrundblockDreiSaetzeUndEnde)
{
    Anlage(200, 3);
    sequenz.OnSchreibenClick();

    const auto nachrichten = Nachrichten(leitung.bytes());
    ASSERT_EQ(nachrichten.size(), 5u);
    // The base block is the command byte 09 and 106 image bytes, 107 in all. The image's byte 0 is
    // expected to hold the same 09 afterwards.
    EXPECT_EQ(nachrichten[0], QByteArray(1, '\x09') + Bytes(abbild, 1, 106));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(nachrichten[std::size_t(k)], QByteArray(1, '\x07') + Bytes(abbild, abbild.SatzAdresse(k), 26))
            << "record " << 20 + k;
    EXPECT_EQ(nachrichten[4], QByteArray(1, '\x0C'));
    EXPECT_EQ(leitung.bytes().right(4).toHex(), QByteArray("810c0000"));
    EXPECT_EQ(abbild[0], 9);

    // The complete order of events: the parameters are taken over after the password and before
    // the first byte, and the window is locked until the last step releases it. The maximum of 182
    // is 107 for the base block plus 25 for each of three records.
    const std::vector<QString> erwartet{
        "passwort", "uebernehmen nach 0 bytes", "gesperrt", "meldung 26 1", "maximum 182",
        "meldung 27 1 21", "meldung 27 1 22", "meldung 27 1 23",
        "meldung 0 0", "fortschritt 0", "maximum 100", "frei"};
    EXPECT_EQ(fenster.ereignisse, erwartet);
    EXPECT_EQ(fenster.HoechsterFortschritt(), 182);
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(Laeuft());
    // One pause of 100 ms for each of the five messages and a closing one of 250 ms. With 64
    // groups at 40 ms the total below is 2560 + 500 + 250 = 3310 ms.
    EXPECT_EQ(pausen, (std::vector<int>{100, 100, 100, 100, 100, 250}));
    // 36 groups of the base block, 9 per record and 1 for the end, 40 ms each, plus the pauses.
    EXPECT_EQ(gewartetMs, (36 + 3 * 9 + 1) * 40 + 5 * 100 + 250);
}

TEST_F(KonfigurierSequenzTest, EinVerlorenesSchreibenIstDasLetzteWortDerUebertragung)
{
    Anlage(200, 3);
    // The device goes away after the base block.
    int bytes = 0;
    QObject::connect(&uebertragung, &Uebertragung::byteGesendet, [this, &bytes] {
        if (++bytes == 107)
            leitung.setSchreibFehler(true);
    });
    // The write error is switched on when the 107th byte is reported, which is the payload length
    // of the base block, so the records meet a failing line.
    sequenz.OnSchreibenClick();

    // Guards the iterator arithmetic below, which needs at least four events.
    ASSERT_GE(fenster.ereignisse.size(), 4u);
    const std::vector<QString> ende(fenster.ereignisse.end() - 4, fenster.ereignisse.end());
    // The error message is the last message shown. Only the reset of the progress and the release
    // follow, with no clearing message that would wipe the error from the display.
    EXPECT_EQ(ende, (std::vector<QString>{"meldung 36 2 COM1", "fortschritt 0", "maximum 100", "frei"}));
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(Laeuft());
}

TEST_F(KonfigurierSequenzTest, Firmware195AchtAnschluesseMitEinheitenSendetKurzeSaetzeUndAlleEinheiten)
{
    Anlage(195, 8);
    fenster.einheiten = true;
    sequenz.OnSchreibenClick();

    const auto nachrichten = Nachrichten(leitung.bytes());
    // Base block, eight records, the end message and the units make eleven. The units follow the
    // end message.
    ASSERT_EQ(nachrichten.size(), 11u);
    EXPECT_EQ(nachrichten[0].size(), 107);
    // The older firmware gets 21 image bytes per record instead of 26. With the command byte that
    // is 22 bytes, which fill eight groups with two fillers.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(nachrichten[std::size_t(k)], QByteArray(1, '\x07') + Bytes(abbild, abbild.SatzAdresse(k), 21))
            << "record " << 20 + k;
    EXPECT_EQ(nachrichten[9], QByteArray(1, '\x0C'));
    EXPECT_EQ(nachrichten[10], QByteArray(1, '\x05') + Bytes(abbild, 801, 128));
    EXPECT_EQ(abbild[800], 5);
    EXPECT_EQ(abbild[0], 9);

    // 412 is made up of 107 for the base block, 8 times 22 for the records and 129 for the units.
    EXPECT_EQ(fenster.HoechsterFortschritt(), 412);
    EXPECT_NE(std::find(fenster.ereignisse.begin(), fenster.ereignisse.end(), "maximum 412"), fenster.ereignisse.end());
    EXPECT_NE(std::find(fenster.ereignisse.begin(), fenster.ereignisse.end(), "meldung 35 1"), fenster.ereignisse.end());
    // No pause between the units and the final 250 ms.
    EXPECT_EQ(pausen, (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 250}));
    // Old firmware: 50 ms before every group and every payload position.
    const int gruppen = 36 + 8 * 8 + 1 + 43;
    // Counts the fillers too, as three positions per group: 107 bytes take 108 positions, each
    // 22-byte record takes 24, the end message 3 and the units 129. That is 432 positions and 144
    // groups, so 576 * 50 + 10000 + 250 = 39050 ms.
    const int positionen = 108 + 8 * 24 + 3 + 129;
    EXPECT_EQ(gewartetMs, (gruppen + positionen) * 50 + 10 * 1000 + 250);
}

TEST_F(KonfigurierSequenzTest, AbgelehnteAbfrageSendetNichts)
{
    Anlage(200, 8);
    // A wrong password is answered with a message, a cancelled query with none. Neither takes over
    // the parameters or locks the window.
    const std::vector<std::pair<KonfigurierVorgaben::Freigabe, std::vector<QString>>> faelle{
        {KonfigurierVorgaben::Freigabe::Falsch, {"passwort", "meldung 39 2"}},
        {KonfigurierVorgaben::Freigabe::Abgebrochen, {"passwort"}},
    };
    for (const auto& [freigabe, erwartet] : faelle) {
        fenster.ereignisse.clear();
        fenster.passwortFreigabe = freigabe;
        sequenz.OnSchreibenClick();
        EXPECT_EQ(fenster.ereignisse, erwartet);
        EXPECT_TRUE(leitung.bytes().isEmpty());
        EXPECT_EQ(fuehrung.Zustand(), pzGrundkonfiguration);
        EXPECT_FALSE(Laeuft());
    }
    // The user may try again.
    fenster.passwortFreigabe = KonfigurierVorgaben::Freigabe::Weiter;
    sequenz.OnSchreibenClick();
    // The refusals must leave nothing behind that would block a later start.
    EXPECT_FALSE(leitung.bytes().isEmpty());
}

TEST_F(KonfigurierSequenzTest, DieAbfrageHaeltKeineLeitungUndEinZweiterStartInzwischenZaehltNicht)
{
    Anlage(200, 3);
    int innereLaeufe = 0;
    // The counter keeps the nested click from recursing without end, and it shows whether that
    // click asked for the password again: the count would then be 2.
    fenster.beimPruefen = [&] {
        if (innereLaeufe++ == 0) {
            // A read may run while the user thinks about the password.
            EXPECT_TRUE(fuehrung.Frei());
            sequenz.OnSchreibenClick();
        }
    };
    sequenz.OnSchreibenClick();
    EXPECT_EQ(innereLaeufe, 1) << "the nested start asked for no password";
    EXPECT_EQ(Nachrichten(leitung.bytes()).size(), 5u);
    EXPECT_FALSE(Laeuft());
    // Lets a start that might have been queued run, so that a second transfer would show up in the
    // count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(Nachrichten(leitung.bytes()).size(), 5u);
}

TEST_F(KonfigurierSequenzTest, NichtsWirdGesendetSolangeDasAbbildUnvollstaendigIst)
{
    // The first click meets an image that was never filled, the second one a filled image marked
    // as incomplete. In both cases not even the password is asked for.
    sequenz.OnSchreibenClick();
    // Only the base block arrived: the records would reset every extension.
    Anlage(200, 8);
    abbild.VollstaendigSetzen(false);
    sequenz.OnSchreibenClick();
    EXPECT_TRUE(fenster.ereignisse.empty());
    EXPECT_TRUE(leitung.bytes().isEmpty());
}

// A file of another device in the image: its records would not fit this one's.
TEST_F(KonfigurierSequenzTest, EinAbbildEinerAnderenAnlageWirdNichtGesendet)
{
    // Pairs the device read with the expected refusal. The image is for firmware 200 with eight
    // ports each time; the first device differs in firmware, the second in ports, and the third
    // has no identity at all.
    const std::pair<Anlagenkennung, const char*> faelle[] = {
        {{194, 8}, "Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2620 mit Firmware 1.94"},
        {{200, 3}, "Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2610 mit Firmware 2.00"},
        {{}, "Die Anlage wurde noch nicht vollständig gelesen"},
    };
    for (const auto& [anlage, meldung] : faelle) {
        Anlage(200, 8);
        // Has to come after the preparation, which enters the matching identity itself.
        abbild.GeleseneAnlageSetzen(anlage);
        fenster.ereignisse.clear();
        sequenz.OnSchreibenClick();
        QCoreApplication::processEvents();
        EXPECT_TRUE(leitung.bytes().isEmpty()) << meldung;
        EXPECT_NE(std::find(fenster.ereignisse.begin(), fenster.ereignisse.end(),
                            QStringLiteral("meldung %1 2 %2").arg(MeldungKonfigurationAbgelehnt).arg(QString::fromUtf8(meldung))),
                  fenster.ereignisse.end())
            << fenster.ereignisse.front().toStdString();
        EXPECT_FALSE(Laeuft());
    }
}

TEST_F(KonfigurierSequenzTest, DieUebertragungWartetAufEineAndereSequenzDieDieLeitungHaelt)
{
    Anlage(200, 3);
    QObject lesen;
    ASSERT_TRUE(fuehrung.Belegen(&lesen));
    sequenz.OnSchreibenClick();
    // Asked at once, sent once the line is free.
    EXPECT_EQ(fenster.ereignisse.front(), QStringLiteral("passwort"));
    EXPECT_TRUE(leitung.bytes().isEmpty());
    EXPECT_TRUE(fuehrung.BelegtVon(&lesen));
    // The second click falls into the time when the first start is already permitted and waits for
    // the line. It must not add another transfer.
    sequenz.OnSchreibenClick();
    fuehrung.Freigeben(&lesen);
    QCoreApplication::processEvents();
    EXPECT_EQ(Nachrichten(leitung.bytes()).size(), 5u) << "one transfer, however often it was asked for";
    EXPECT_TRUE(fuehrung.Frei());
}

TEST(KonfigurierSequenzMaximum, FolgtFirmwareAnschluessenUndEinheiten)
{
    // Each record counts its padded length less two: 27 gives 25 and 24 gives 22. So 3 * 25 + 107
    // = 182. The units add 17 at firmware 200 and 129 at firmware 195.
    EXPECT_EQ(KonfigurierSequenz::FortschrittMaximum(200, 3, 27, false), 182);
    EXPECT_EQ(KonfigurierSequenz::FortschrittMaximum(200, 8, 27, true), 25 * 8 + 107 + 17);
    EXPECT_EQ(KonfigurierSequenz::FortschrittMaximum(195, 8, 24, true), 412);
    EXPECT_EQ(KonfigurierSequenz::FortschrittMaximum(194, 3, 24, false), 22 * 3 + 107);
}

} // namespace
