#include "SpeicherLeitung.h"
#include "link/Dauermodus.h"
#include "link/DiagnoseSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Uebertragung.h"
#include "model/Anschlusswerte.h"

#include <QCoreApplication>
#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Diagnostic mode as the standing mode of the line, switched by the real sequence.
class Diagnosemodus final : public Dauermodus
{
public:
    explicit Diagnosemodus(DiagnoseSequenz& sequenz) : sequenz_(sequenz) {}
    bool Gewuenscht() const override { return gewuenscht; }
    bool Ein() const override { return sequenz_.Ein(); }
    Ablauf Betreten() override { return sequenz_.DiagnoseEin(); }
    Ablauf Verlassen() override { return sequenz_.DiagnoseAus(pauseVorJob); }
    Ablauf Abschied() override { return sequenz_.DiagnoseAus(0); }
    bool gewuenscht = false;
    int pauseVorJob = 2000;

private:
    DiagnoseSequenz& sequenz_;
};

// The queue on the in-memory line: the test's jobs write one marker byte each and hold the
// line until the test ends them, as a read holds it until its last answer.
class LeitungsfuehrungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM1"), QStringLiteral("/dev/null")));
        uebertragung.WarteSetzen([this](int ms) { pausen << ms; });
        fuehrung.DauermodusSetzen(&modus);
    }

    void TearDown() override { fuehrung.DauermodusSetzen(nullptr); }

    Leitungsfuehrung::Auftrag Job(QObject& wer, char marke, bool haelt = true, bool imDauermodus = false)
    {
        return {&wer, [this, &wer, marke, haelt] {
                    EXPECT_TRUE(fuehrung.Belegen(&wer));
                    leitung.Schreiben(QByteArray(1, marke));
                    if (!haelt)
                        fuehrung.Freigeben(&wer);
                    return Ablauf();
                },
                imDauermodus};
    }

    static void Weiter()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    SpeicherLeitung leitung;
    Leitungsfuehrung fuehrung{leitung};
    Uebertragung uebertragung{leitung, [] { return 200; }};
    Anschlusswerte werte;
    Kurzwahlverzeichnis kurzwahlen;
    DiagnoseSequenz sequenz{fuehrung, uebertragung, Freischaltcode{0x12, 0x34, 0x56, 0x78}, werte, kurzwahlen};
    Diagnosemodus modus{sequenz};
    QList<int> pausen;
    QObject a, b, c;
};

TEST_F(LeitungsfuehrungTest, JobsLaufenNacheinanderInDerReihenfolgeIhresEinreihens)
{
    EXPECT_TRUE(fuehrung.Frei());
    fuehrung.Einreihen(Job(a, 'a'));
    // Started at once on a free line, and busy from then on for everyone.
    EXPECT_EQ(leitung.bytes(), QByteArray("a"));
    EXPECT_FALSE(fuehrung.Frei());
    fuehrung.Einreihen(Job(b, 'b'));
    fuehrung.Einreihen(Job(c, 'c', false));
    EXPECT_TRUE(fuehrung.Wartet(&b));
    Weiter();
    EXPECT_EQ(leitung.bytes(), QByteArray("a"));

    fuehrung.Freigeben(&a);
    // Not inside the end of the one before: it may still be in its own handlers.
    EXPECT_EQ(leitung.bytes(), QByteArray("a"));
    EXPECT_FALSE(fuehrung.Frei());
    Weiter();
    EXPECT_EQ(leitung.bytes(), QByteArray("ab"));
    fuehrung.Freigeben(&b);
    Weiter();
    EXPECT_EQ(leitung.bytes(), QByteArray("abc"));
    EXPECT_TRUE(fuehrung.Frei());
}

TEST_F(LeitungsfuehrungTest, JobsOhneEtwasZuTunUndSofortFertigeHaltenNichtsAuf)
{
    fuehrung.Einreihen(Job(a, 'a'));
    // A scheduled row given up meanwhile: its job has nothing left to do.
    fuehrung.Einreihen({&c, [] { return Ablauf(); }});
    fuehrung.Einreihen(Job(b, 'b', false));
    fuehrung.Einreihen(Job(a, 'A', false));
    EXPECT_TRUE(fuehrung.Wartet(&b));
    fuehrung.Freigeben(&a);
    Weiter();
    Weiter();
    EXPECT_EQ(leitung.bytes(), QByteArray("abA"));
    EXPECT_TRUE(fuehrung.Frei());
}

TEST_F(LeitungsfuehrungTest, DiagnosemodusWirdUmEinenJobVerlassenUndWiederBetreten)
{
    modus.gewuenscht = true;
    fuehrung.DauermodusPruefen();
    ASSERT_TRUE(fuehrung.ImDauermodus());
    EXPECT_EQ(fuehrung.Zustand(), pzDiagnose);
    // In the standing mode the line is free for jobs.
    EXPECT_TRUE(fuehrung.Frei());
    leitung.vergessen();
    pausen.clear();

    fuehrung.Einreihen(Job(a, 'a'));
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 01 00 83 00 00 00 61"));
    EXPECT_EQ(pausen.back(), 2000) << "the device's pause before it answers a request";
    EXPECT_FALSE(fuehrung.ImDauermodus());
    // A report arriving now is not taken for a record.
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);

    fuehrung.Einreihen(Job(b, 'b', false));
    fuehrung.Freigeben(&a);
    Weiter();
    Weiter();
    // Back in diagnostic mode only once the queue has run empty.
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 01 00 83 00 00 00 61 62 03 dd 00 12 83 34 56 78"));
    EXPECT_TRUE(fuehrung.ImDauermodus());
    EXPECT_EQ(fuehrung.Zustand(), pzDiagnose);
}

TEST_F(LeitungsfuehrungTest, EinJobImDauermodusBleibtDarin)
{
    modus.gewuenscht = true;
    fuehrung.DauermodusPruefen();
    leitung.vergessen();
    fuehrung.Einreihen({&a, [this] {
                            fuehrung.Belegen(&a);
                            leitung.Schreiben("r");
                            fuehrung.Freigeben(&a);
                            return Ablauf();
                        },
                        true});
    Weiter();
    EXPECT_EQ(leitung.bytes(), QByteArray("r"));
    EXPECT_TRUE(fuehrung.ImDauermodus());
}

TEST_F(LeitungsfuehrungTest, BeimBeendenStartetNichtsMehr)
{
    modus.gewuenscht = true;
    fuehrung.Einreihen(Job(a, 'a'));
    fuehrung.Einreihen(Job(b, 'b'));
    bool endet = false;
    QObject::connect(&fuehrung, &Leitungsfuehrung::endet, [&] { endet = true; });
    fuehrung.Beenden();
    EXPECT_TRUE(endet);
    EXPECT_FALSE(fuehrung.Einreihen(Job(c, 'c')));
    fuehrung.Freigeben(&a);
    Weiter();
    // Neither the waiting job nor diagnostic mode.
    EXPECT_EQ(leitung.bytes(), QByteArray("a"));
    EXPECT_TRUE(fuehrung.Frei());
}

// The leave of diagnostic mode takes its pause before the job; the program's end in that
// pause drops the job, which has not sent anything yet.
TEST_F(LeitungsfuehrungTest, BeendenWaehrendDesVerlassensStartetDenJobNicht)
{
    modus.gewuenscht = true;
    fuehrung.DauermodusPruefen();
    ASSERT_TRUE(fuehrung.ImDauermodus());
    leitung.vergessen();
    uebertragung.WarteSetzen({});
    modus.pauseVorJob = 30;
    QSignalSpy beendet(&fuehrung, &Leitungsfuehrung::beendet);
    fuehrung.Einreihen(Job(a, 'a', false));
    EXPECT_FALSE(fuehrung.Frei()) << "the leave runs";
    fuehrung.Beenden();
    ASSERT_TRUE(beendet.wait(2000));
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 01 00 83 00 00 00"));
    EXPECT_TRUE(fuehrung.Frei());
}

// At the end the line is left only once the running job is over, and diagnostic mode is
// left for good then, without a pause.
TEST_F(LeitungsfuehrungTest, BeendetKommtNachDemLaufendenJobUndDemAbschied)
{
    modus.gewuenscht = true;
    fuehrung.DauermodusPruefen();
    fuehrung.Einreihen(Job(a, 'a', true, true));
    leitung.vergessen();
    QSignalSpy beendet(&fuehrung, &Leitungsfuehrung::beendet);
    fuehrung.Beenden();
    Weiter();
    EXPECT_TRUE(beendet.isEmpty());
    fuehrung.Freigeben(&a);
    Weiter();
    EXPECT_EQ(beendet.size(), 1);
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 01 00 83 00 00 00")) << "out for good";
}

} // namespace
