#include "charges/Abrechnungsstand.h"
#include "charges/Statistikdatei.h"

#include "KeinPlatz.h"
#include "StatistikKopf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class Datei { Gut, Ordner, Voll };

struct Fall
{
    const char* name;
    Datei datei;
};

// The charge passes of a run as the window makes them: the statistics file has its say,
// the reference follows, and the calls that ended are charged.
class Abrechnung : public ::testing::TestWithParam<Fall>
{
protected:
    void SetUp() override
    {
        switch (GetParam().datei) {
        case Datei::Gut:
            break;
        case Datei::Ordner:
            ASSERT_TRUE(QDir().mkpath(dat()));
            break;
        case Datei::Voll: {
            // A history up to the counters of the first read, and no room for more.
            QFile f(dat());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            Zaehlerstaende alt{};
            alt[3] = 200;
            alt[5] = 40;
            f.write(kStatistikKopf + Statistikdatei::Zeile(kZeit, alt, 240) + "\r\n");
            f.close();
            platz_ = std::make_unique<KeinPlatz>(rlim_t(QFile(dat()).size()));
            break;
        }
        }
    }
    void TearDown() override { platz_.reset(); }

    QString dat() const { return dir_.filePath(QStringLiteral("winquarn.dat")); }

    void Durchgang(int zaehler23, int zaehler25)
    {
        einheiten_[3] = zaehler23;
        einheiten_[5] = zaehler25;
        stand_.Fortschreiben(einheiten_, 8, statistik_.StatistikFortschreiben(einheiten_, 8, kZeit));
    }
    int Einheiten(int k, std::optional<int> beiBeginn) { return einheiten_[k] - stand_.Abrechnen(k, einheiten_[k], beiBeginn); }

    const QDateTime kZeit{QDate(2026, 3, 14), QTime(9, 0)};
    QTemporaryDir dir_;
    Statistikdatei statistik_{dat(), dir_.filePath(QStringLiteral("winquarn.bak"))};
    Abrechnungsstand stand_;
    Zaehlerstaende einheiten_{};
    std::unique_ptr<KeinPlatz> platz_;
};

// Two calls of 23, of 3 and of 2 units, each charged when its charges were read.
TEST_P(Abrechnung, JederAnrufZahltSeineEigenenEinheitenWieAuchImmerDieStatistikdatei)
{
    Durchgang(200, 40);
    std::optional<int> beiBeginn = stand_.Beginnen(3);
    Durchgang(203, 40);
    EXPECT_EQ(Einheiten(3, beiBeginn), 3) << "not the counter";
    beiBeginn = stand_.Beginnen(3);
    Durchgang(205, 40);
    EXPECT_EQ(Einheiten(3, beiBeginn), 2) << "not both calls";
}

// 23 and 25 talk at once; 23's charge read, and the statistics row it writes, fall in
// the middle of 25's call.
TEST_P(Abrechnung, EinLaufenderAnrufBehaeltSeinenBezugUeberDenDurchgangEinesAnderen)
{
    Durchgang(200, 40);
    const std::optional<int> beginn23 = stand_.Beginnen(3);
    const std::optional<int> beginn25 = stand_.Beginnen(5);
    Durchgang(203, 42);
    EXPECT_EQ(Einheiten(3, beginn23), 3);
    Durchgang(203, 45);
    EXPECT_EQ(Einheiten(5, beginn25), 5) << "25's units before 23 hung up count too";
}

// A record made before the first pass of the run has no reference of its own: the pass
// that completes it gives the one from before that pass, never 0.
TEST_P(Abrechnung, EinSatzVorDemErstenDurchgangZahltNichtDenGanzenZaehler)
{
    Durchgang(200, 40);
    EXPECT_EQ(Einheiten(3, std::nullopt), 0);
    Durchgang(204, 40);
    EXPECT_EQ(Einheiten(3, std::nullopt), 4);
}


// A charge pass finds 23 without a call under way and its counter risen (a call the device
// never reported): those units are no later call's.
TEST_P(Abrechnung, EinheitenOhneAnrufGehenKeinemSpaeterenAnrufZu)
{
    Durchgang(200, 40);
    Durchgang(204, 40);
    const std::optional<int> beiBeginn = stand_.Beginnen(3);
    EXPECT_EQ(beiBeginn, 204);
    Durchgang(206, 40);
    EXPECT_EQ(Einheiten(3, beiBeginn), 2);
}

// A call under way keeps its extension's reference through passes of other calls; one
// that is given up lets it move again.
TEST_P(Abrechnung, EinOffenerAnrufHaeltDenBezugSeinerNebenstelle)
{
    Durchgang(200, 40);
    const std::optional<int> beginn23 = stand_.Beginnen(3);
    Durchgang(203, 41);
    EXPECT_EQ(stand_.Stand(3), 200);
    EXPECT_EQ(stand_.Stand(5), 41);
    Durchgang(205, 41);
    EXPECT_EQ(Einheiten(3, beginn23), 5);

    const std::optional<int> aufgegeben = stand_.Beginnen(3);
    EXPECT_EQ(aufgegeben, 205);
    stand_.Aufgeben(3);
    Durchgang(207, 41);
    EXPECT_EQ(stand_.Stand(3), 207);
}

INSTANTIATE_TEST_SUITE_P(Statistikdatei, Abrechnung,
                         ::testing::Values(Fall{"lesbar", Datei::Gut}, Fall{"Ordner", Datei::Ordner},
                                           Fall{"voll", Datei::Voll}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
