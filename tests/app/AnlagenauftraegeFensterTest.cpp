#include "FensterFixture.h"
#include "app/HauptFenster.h"
#include "app/StatusZeile.h"

#include "link/Leitungsfuehrung.h"
#include "resources/Meldungen.h"
#include "steuerung/Anlagenauftraege.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A request from D-Bus on the real window's line: the window shows it as its own read, and
// it waits behind what the window is doing.
class AnlagenauftraegeFenster : public FensterFixture
{
protected:
    void SetUp() override
    {
        heim.schreibeIni(IniText());
        Bauen();
        Oeffnen();
    }

    void Antworten() { Lesen(); }
};

TEST_F(AnlagenauftraegeFenster, WartetHinterDemLesenDesFenstersUndZeigtSichInDerStatuszeile)
{
    // The start's own read is running; the request waits for its end.
    const int vorher = Anfragen();
    std::optional<Auftragsende> ende;
    fenster->Auftraege().Lesen([&ende](const Auftragsende& e) { ende = e; });
    EXPECT_EQ(Anfragen(), vorher);
    EXPECT_TRUE(fenster->Auftraege().Beschaeftigt());

    Antworten();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ende.has_value());
    EXPECT_GT(Anfragen(), vorher + 2) << "the request's own read did not start";
    EXPECT_TRUE(fenster->Statuszeile().PanelText(0).contains(Meldung(MeldungGrundkonfigurationLesen)))
        << fenster->Statuszeile().PanelText(0).toStdString();

    Antworten();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ende.has_value());
    EXPECT_TRUE(ende->Erfolg()) << ende->meldung.toStdString();
    EXPECT_FALSE(fenster->Auftraege().Beschaeftigt());
    EXPECT_TRUE(fenster->Auftraege().LetztesLesen().isValid());
}

// A port that went away and came back is opened again by the next job, however it was
// asked for, and again after a second loss.
TEST_F(AnlagenauftraegeFenster, EinAuftragOeffnetDieWiedergekehrteLeitungAuchNachZweiVerlusten)
{
    Antworten();
    QCoreApplication::processEvents();
    for (int verlust = 1; verlust <= 2; ++verlust) {
        leitung->Schliessen();
        std::optional<Auftragsende> ende;
        fenster->Auftraege().Lesen([&ende](const Auftragsende& e) { ende = e; });
        QCoreApplication::processEvents();
        ASSERT_TRUE(leitung->IstOffen()) << verlust;
        Antworten();
        QCoreApplication::processEvents();
        ASSERT_TRUE(ende.has_value()) << verlust;
        EXPECT_TRUE(ende->Erfolg()) << verlust << ' ' << ende->meldung.toStdString();
    }
}

TEST_F(AnlagenauftraegeFenster, EinWartenderAuftragErfaehrtVomProgrammende)
{
    std::optional<Auftragsende> ende;
    fenster->Auftraege().Lesen([&ende](const Auftragsende& e) { ende = e; });
    fenster->Fuehrung().Beenden();
    ASSERT_TRUE(ende.has_value());
    EXPECT_EQ(ende->ausgang, Ausgang::KeineAntwort);
    EXPECT_EQ(ende->meldung, Meldung(MeldungProgrammEndet));
}

} // namespace
