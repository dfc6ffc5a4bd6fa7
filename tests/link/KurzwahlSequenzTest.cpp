#include "GeraeteBloecke.h"
#include "SpeicherLeitung.h"
#include "link/KurzwahlSequenz.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray Bytes(const Rahmen& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

// Entry n as the device answers it: number 0301 followed by n, speed dial for 21.
QByteArray Antwort(int n, int ziffernZahl = 6)
{
    const auto z = static_cast<std::uint8_t>(n % 10);
    std::vector<std::uint8_t> nutz{0xCC, 0x06, 0x03, static_cast<std::uint8_t>(n),
                                   static_cast<std::uint8_t>(ziffernZahl), 0x03, 0x01,
                                   static_cast<std::uint8_t>(n / 10 << 4 | z), 0x00, 0x01, 0x00, 0x00};
    return Gruppiert(nutz);
}

class KurzwahlSequenzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null")));
        uebertragung.WarteSetzen([](int) {});
    }

    // The requests written since the last call, one write each.
    QList<QByteArray> Anfragen()
    {
        const QList<QByteArray> a = leitung.schreibvorgaenge();
        leitung.vergessen();
        return a;
    }
    static QList<QByteArray> EintragAnfrage(int n)
    {
        const Doppelrahmen d = Befehl::KurzwahlEintragLesen(n);
        return {Bytes(d.erster), Bytes(d.zweiter)};
    }

    SpeicherLeitung leitung;
    Uebertragung uebertragung{leitung, [] { return 200; }};
    ProtokollZustand zustand = pzRuhe;
    std::map<int, QString> gespeichert{{1, QStringLiteral("030101")}, {2, QStringLiteral("99")}};
    KurzwahlSequenz sequenz{uebertragung, leitung, [this](ProtokollZustand z) { zustand = z; },
                            [this](int n) { return gespeichert.count(n) ? gespeichert.at(n) : QString(); }};
    QSignalSpy eintraege{&sequenz, &KurzwahlSequenz::eintragGelesen};
    QSignalSpy meldungen{&sequenz, &KurzwahlSequenz::meldung};
    QSignalSpy freigaben{&sequenz, &KurzwahlSequenz::steuerelementeFreigeben};
    QSignalSpy fortschritte{&sequenz, &KurzwahlSequenz::fortschritt};
    QSignalSpy fertig{&sequenz, &KurzwahlSequenz::fertig};
    QSignalSpy abwarten{&sequenz, &KurzwahlSequenz::antwortAbwarten};
};

TEST_F(KurzwahlSequenzTest, LiestAlle60EintraegeNacheinander)
{
    sequenz.KurzwahlAnfordern(0);
    EXPECT_EQ(Anfragen(), QList<QByteArray>{Bytes(Befehl::KurzwahlOeffnen)});
    EXPECT_EQ(zustand, pzKurzwahlBeginn);
    EXPECT_EQ(freigaben.takeFirst().at(0).toBool(), false);
    EXPECT_EQ(fortschritte.takeFirst(), (QList<QVariant>{0, 60}));

    sequenz.OnReceiveData(QByteArray::fromHex("8300")); // whatever the opening answer holds
    for (int n = 1; n <= 60; ++n) {
        ASSERT_EQ(Anfragen(), EintragAnfrage(n)) << n;
        ASSERT_EQ(zustand, pzKurzwahlEintrag);
        EXPECT_EQ(meldungen.last(), (QList<QVariant>{MeldungKurzwahlLesen, ArtFortschritt, KurzwahlCode(n)}));
        EXPECT_EQ(fortschritte.last(), (QList<QVariant>{n, 60}));
        sequenz.OnReceiveData(Antwort(n));
    }
    EXPECT_TRUE(Anfragen().isEmpty());
    EXPECT_EQ(abwarten.count(), 61);
    EXPECT_EQ(zustand, pzRuhe);
    ASSERT_EQ(eintraege.count(), 60);
    // Entry 1 equals the stored number, entry 2 differs from it.
    EXPECT_EQ(eintraege[0], (QList<QVariant>{1, QStringLiteral("030101"), 0x00010000u, QStringLiteral("Kurzwahl")}));
    EXPECT_EQ(eintraege[1].at(1).toString(), QStringLiteral("<030102>"));
    EXPECT_EQ(eintraege[59].at(0).toInt(), 60);
    EXPECT_EQ(meldungen.last(), (QList<QVariant>{MeldungKeine, ArtNormal, QString()}));
    EXPECT_EQ(freigaben.last().at(0).toBool(), true);
    EXPECT_EQ(fortschritte.last(), (QList<QVariant>{0, 100}));
    ASSERT_EQ(fertig.count(), 1);
    EXPECT_TRUE(fertig.first().at(0).toBool());

    // Blocks after the read are not taken for entries.
    sequenz.OnReceiveData(Antwort(3));
    EXPECT_EQ(eintraege.count(), 60);
    EXPECT_TRUE(Anfragen().isEmpty());
}

TEST_F(KurzwahlSequenzTest, DieNummerDerAntwortBestimmtDieNaechsteAnfrage)
{
    sequenz.KurzwahlAnfordern(1);
    Anfragen();
    sequenz.OnReceiveData(Antwort(59));
    EXPECT_EQ(eintraege.last().at(0).toInt(), 59);
    EXPECT_EQ(Anfragen(), EintragAnfrage(60));
}

TEST_F(KurzwahlSequenzTest, EineAntwortOhneGueltigeNummerBeendetDasLesenMitFehler)
{
    for (const int falsch : {0, 61}) {
        sequenz.KurzwahlAnfordern(0);
        sequenz.OnReceiveData({});
        sequenz.OnReceiveData(Antwort(1));
        Anfragen();
        eintraege.clear();
        fertig.clear();

        sequenz.OnReceiveData(Antwort(falsch));
        EXPECT_EQ(eintraege.count(), 0) << falsch;
        EXPECT_TRUE(Anfragen().isEmpty()) << falsch;
        EXPECT_EQ(zustand, pzRuhe);
        EXPECT_EQ(meldungen.last(), (QList<QVariant>{MeldungKommunikationsfehler, ArtFehler, QStringLiteral("COM2")}));
        EXPECT_EQ(freigaben.last().at(0).toBool(), true);
        EXPECT_EQ(fortschritte.last(), (QList<QVariant>{0, 100}));
        ASSERT_EQ(fertig.count(), 1);
        EXPECT_FALSE(fertig.first().at(0).toBool());
    }
}

TEST_F(KurzwahlSequenzTest, SchreibenSendetDenEintragUndWartetAufNichts)
{
    sequenz.KurzwahlAnfordern(0); // a read left hanging must not take later noise
    Anfragen();
    sequenz.KurzwahlSchreiben(7, QStringLiteral("12345"), {});
    EXPECT_EQ(leitung.bytes(), QByteArray::fromHex("03CC0509" "03070512" "03345F00" "03000000" "81FF0000"));
    EXPECT_EQ(zustand, pzRuhe);
    EXPECT_EQ(fortschritte.takeLast(), (QList<QVariant>{0, 100}));
    EXPECT_EQ(fortschritte.takeLast(), (QList<QVariant>{0, 16}));
    EXPECT_EQ(abwarten.count(), 1);
    sequenz.OnReceiveData(Antwort(1));
    EXPECT_EQ(eintraege.count(), 0);
}

} // namespace
