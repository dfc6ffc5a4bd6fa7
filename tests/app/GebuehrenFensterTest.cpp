#include "FensterFixture.h"
#include "GeraeteBloecke.h"
#include "schedule/AutomatischesSchliessen.h"
#include "app/GebuehrenAnbindung.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "settings/ProgrammPfade.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "views/Seiten.h"
#include "ui_TabGebuehrenAufteilung.h"
#include "ui_TabINIDatei.h"
#include "ui_abParametrierung.h"

#include "charges/Gebuehrenabrechnung.h"
#include "charges/Statistikdatei.h"
#include "charges/Torte.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"
#include "views/Farben.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSignalSpy>

#include "StatistikKopf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using Stand = std::array<int, 9>; // index k: extension 20 + k

// A fixed-point amount written with a point, in the decimal sign of the regional settings.
QString Betrag(QString text)
{
    return text.replace(u'.', QLocale::system().decimalPoint());
}

QByteArray Statistikzeile(const QDate& tag, const Stand& einheiten)
{
    int summe = 0;
    for (int k = 1; k <= 8; ++k)
        summe += einheiten[k];
    return Statistikdatei::Zeile(QDateTime(tag, QTime(18, 0)), einheiten, summe) + "\r\n";
}

// The real window on an in-memory line, with a price of 0,12 per unit and old costs for
// extension 22; the test plays the telephone system and drives the timer by hand.
class GebuehrenFenster : public FensterFixture
{
protected:
    void Starten(const QStringList& worte = {}, const QString& oeffnenFehler = {})
    {
        heim.schreibeIni(IniText(QStringLiteral("Kosten=0,12"), QStringLiteral("[Bezeichnungen]\n21=Buero\n22=Labor\n"
                                                                  "[AlteEinheiten]\n22=100\n[AlteKosten]\n22=10,00\n")));
        Bauen();
        leitung->setOeffnenFehler(oeffnenFehler);
        Oeffnen(worte);
    }

    void LesenMit(const Stand& einheiten)
    {
        fenster->Lesen().Starten();
        leitung->empfangen(Grundblock(2, 0));
        leitung->empfangen(Endgeraeteblock());
        leitung->empfangen(Gebuehrenblock(einheiten));
    }

    QString Text(const QString& name) const
    {
        const auto* label = fenster->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<fehlt>");
    }

    QListWidget& Liste() const { return *fenster->Seiten().GebuehrenAufteilung().GebuehrenAuswahlListBox; }

    QStringList Eintraege() const
    {
        QStringList texte;
        for (int i = 0; i < Liste().count(); ++i)
            texte.append(Liste().item(i)->text());
        return texte;
    }

    QStringList Stuecke() const
    {
        QStringList texte;
        const Torte* diagramm = fenster->Gebuehren().Diagramm();
        EXPECT_TRUE(diagramm);
        for (const TortenStueck& stueck : diagramm ? diagramm->Gezeigt() : std::vector<TortenStueck>{})
            texte.append(stueck.Text);
        return texte;
    }

    void Waehlen(int zeile) { Liste().setCurrentRow(zeile); }

    static QString StatistikPfad() { return ProgrammPfade::DatenDatei(QStringLiteral(".dat")); }
    static QString SicherungPfad() { return ProgrammPfade::DatenDatei(QStringLiteral(".bak")); }

    static QByteArray Lesen(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
};

TEST_F(GebuehrenFenster, LesenFuelltGebuehrenseiteMitPreisenZuwaechsenUndSummen)
{
    QFile datei(StatistikPfad());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(kStatistikKopf + Statistikzeile({2026, 1, 30}, {0, 5, 0, 0, 0, 0, 0, 0, 0})
                + Statistikzeile({2026, 2, 27}, {0, 8, 100, 0, 0, 0, 0, 0, 0}));
    datei.close();
    const QByteArray vorher = Lesen(StatistikPfad());

    Starten();
    LesenMit({0, 10, 130, 3, 0, 0, 0, 0, 0});

    EXPECT_EQ(Text(QStringLiteral("Einheiten21")), QStringLiteral("10"));
    EXPECT_EQ(Text(QStringLiteral("Einheiten22")), QStringLiteral("130"));
    EXPECT_EQ(Text(QStringLiteral("Kosten21")), Betrag(QStringLiteral("1.20")));
    EXPECT_EQ(Text(QStringLiteral("Kosten22")), Betrag(QStringLiteral("13.60"))) << "0,12 x 30 + 10,00";
    EXPECT_EQ(Text(QStringLiteral("Kosten23")), Betrag(QStringLiteral("0.36")));
    EXPECT_EQ(Text(QStringLiteral("EinheitenSumme")), QStringLiteral("143"));
    EXPECT_EQ(Text(QStringLiteral("KostenSumme")), Betrag(QStringLiteral(" 15.16")));
    // Against the last row: 21 went from 8 to 10, 22 from 100 to 130, 23 from 0 to 3.
    EXPECT_EQ(Text(QStringLiteral("Diff21")), QStringLiteral("(+2)"));
    EXPECT_EQ(Text(QStringLiteral("Diff22")), QStringLiteral("(+30)"));
    EXPECT_EQ(Text(QStringLiteral("Diff24")), QString());
    EXPECT_EQ(Text(QStringLiteral("DiffSumme")), QStringLiteral("(+35)"));

    // A row for the changed total; the file as it was went to the backup first.
    const QByteArray nachher = Lesen(StatistikPfad());
    EXPECT_EQ(Lesen(SicherungPfad()), vorher);
    ASSERT_TRUE(nachher.startsWith(vorher));
    const QByteArray neu = nachher.mid(vorher.size());
    EXPECT_EQ(neu.size(), Statistikdatei::ZeilenLaenge + 2);
    EXPECT_TRUE(neu.endsWith("    10 |   130 |     3 |     0 |     0 |     0 |     0 |     0 |   143 |\r\n"))
        << neu.constData();

    // The next pass measures against the new row.
    LesenMit({0, 12, 130, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(Text(QStringLiteral("Diff21")), QStringLiteral("(+2)"));
    EXPECT_EQ(Text(QStringLiteral("Diff22")), QString());
    EXPECT_EQ(Text(QStringLiteral("DiffSumme")), QStringLiteral("(+2)"));
    EXPECT_EQ(Lesen(SicherungPfad()), vorher) << "one backup per run";
}

// The start stopped at a port that would not open; the user picked one that does.
TEST_F(GebuehrenFenster, NachAbgebrochenemStartWirdAbgerechnetSobaldEinAnschlussGeht)
{
    Starten({}, QStringLiteral("belegt"));
    ASSERT_FALSE(leitung->IstOffen());
    leitung->setOeffnenFehler({});
    QComboBox* auswahl = fenster->Seiten().ProgrammParameter().COMSchnittstelle;
    auswahl->setCurrentIndex(1);
    emit auswahl->activated(1);
    ASSERT_TRUE(leitung->IstOffen());

    LesenMit({0, 10, 130, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Text(QStringLiteral("Einheiten22")), QStringLiteral("130"));
    EXPECT_EQ(Text(QStringLiteral("Kosten22")), Betrag(QStringLiteral("13.60")));
    EXPECT_TRUE(Lesen(StatistikPfad()).endsWith(
        "    10 |   130 |     0 |     0 |     0 |     0 |     0 |     0 |   140 |\r\n"));
}

TEST_F(GebuehrenFenster, AuswahllisteUndDiagrammFolgenMonatenUndGesamtuebersicht)
{
    QFile datei(StatistikPfad());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(kStatistikKopf + Statistikzeile({2026, 1, 30}, {0, 5, 0, 0, 0, 0, 0, 0, 0})
                + Statistikzeile({2026, 2, 27}, {0, 8, 100, 0, 0, 0, 0, 0, 0}));
    datei.close();

    Starten();
    EXPECT_EQ(Eintraege(), (QStringList{QStringLiteral("Januar 2026"), QStringLiteral("Februar 2026")}));
    EXPECT_TRUE(Stuecke().isEmpty()) << "nothing selected yet";

    LesenMit({0, 10, 130, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Eintraege(), (QStringList{QStringLiteral("Januar 2026"), QStringLiteral("Februar 2026"),
                                        QStringLiteral("Gesamtübersicht")}));
    EXPECT_EQ(Liste().currentRow(), 2);
    EXPECT_EQ(Stuecke(), (QStringList{QStringLiteral("Buero: 10 Gebühreneinheiten"),
                                      QStringLiteral("Labor: 130 Gebühreneinheiten")}));
    const std::vector<TortenStueck> scheiben = fenster->Gebuehren().Diagramm()->Gezeigt();
    ASSERT_EQ(scheiben.size(), 2u);
    EXPECT_EQ(scheiben[0].Farbe, QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(scheiben[1].Farbe, QColor(0xFF, 0x00, 0x00));

    // A month between others shows the units used in it; the first month shows its
    // counters as they stood.
    Waehlen(1);
    EXPECT_EQ(Stuecke(), (QStringList{QStringLiteral("Buero: 3 Gebühreneinheiten"),
                                      QStringLiteral("Labor: 100 Gebühreneinheiten")}));
    Waehlen(0);
    EXPECT_EQ(Stuecke(), QStringList{QStringLiteral("Buero: 5 Gebühreneinheiten")});

    // A later pass finds the overview entry, selects it again, and lets the latest month
    // run on up to now.
    LesenMit({0, 11, 130, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Liste().count(), 3);
    EXPECT_EQ(Liste().currentRow(), 2);
    EXPECT_EQ(Stuecke().value(0), QStringLiteral("Buero: 11 Gebühreneinheiten"));
    Waehlen(1);
    EXPECT_EQ(Stuecke(), (QStringList{QStringLiteral("Buero: 6 Gebühreneinheiten"),
                                      QStringLiteral("Labor: 130 Gebühreneinheiten")}));
}

TEST_F(GebuehrenFenster, OhneStatistikdateiWirdSieMitKopfUndErsterZeileAngelegt)
{
    Starten();
    EXPECT_EQ(Liste().count(), 0);
    LesenMit({0, 0, 0, 0, 0, 0, 0, 0, 0});

    const QByteArray inhalt = Lesen(StatistikPfad());
    ASSERT_TRUE(inhalt.startsWith(kStatistikKopf));
    EXPECT_EQ(inhalt.size(), kStatistikKopf.size() + Statistikdatei::ZeilenLaenge + 2);
    EXPECT_FALSE(QFile::exists(SicherungPfad())) << "a file of this run needs no backup";
    EXPECT_EQ(Text(QStringLiteral("DiffSumme")), QString());
    EXPECT_EQ(Eintraege(), QStringList{QStringLiteral("Gesamtübersicht")});
    EXPECT_TRUE(Stuecke().isEmpty()) << "all counters 0";

    // Unchanged counters add no row and no second overview entry.
    LesenMit({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Lesen(StatistikPfad()), inhalt);
    EXPECT_EQ(Liste().count(), 1);
}

TEST_F(GebuehrenFenster, UnbrauchbareStatistikdateiWirdEinmalGemeldetUndDerLaufGehtWeiter)
{
    ASSERT_TRUE(QDir().mkpath(StatistikPfad()));
    Starten();
    LesenMit({0, 4, 0, 0, 0, 0, 0, 0, 0});
    // The test home has no session bus: both failures of the pass reach the user.
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungGebuehrenNichtVeroeffentlicht, ArtFehler, QStringLiteral("kein D-Bus-Sitzungsbus"))
                  + QStringLiteral(" – ") + StatusTextZerlegen(StatusText(MeldungDateiOeffnenFehler, ArtFehler, StatistikPfad())).text);
    EXPECT_EQ(Text(QStringLiteral("Einheiten21")), QStringLiteral("4"));
    EXPECT_EQ(Text(QStringLiteral("Diff21")), QStringLiteral("(+4)")) << "no reference row";
    EXPECT_EQ(Eintraege(), QStringList{QStringLiteral("Gesamtübersicht")});

    LesenMit({0, 5, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungKeine, ArtNormal));
}

// Before charges were read the units field was empty and the stored count 0, so a typed
// 0 looked like no change and was dropped.
TEST_F(GebuehrenFenster, AnschlussParameterZeigtDenZaehlerUndNimmtEineNullAn)
{
    Starten();
    LesenMit({0, 37, 5, 0, 0, 0, 0, 0, 0});
    const Ui::abParametrierung& ab = fenster->Seiten().AnschlussParameter();
    ASSERT_EQ(ab.abAuswahl->currentIndex(), 0);
    EXPECT_EQ(ab.GebuehrenEinheiten->text(), QStringLiteral("37"));

    ab.GebuehrenEinheiten->setText(QStringLiteral("0"));
    emit ab.GebuehrenEinheiten->returnPressed();
    EXPECT_EQ(fenster->Abbild().Einheiten(1), 0);
    auto* einheiten21 = fenster->findChild<QLabel*>(QStringLiteral("Einheiten21"));
    EXPECT_EQ(einheiten21->text(), QStringLiteral("0"));
    EXPECT_EQ(LabelFarbe(einheiten21), FarbeGeaendert);

    // The next reading shows the device's count again, in black.
    LesenMit({0, 2, 5, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(einheiten21->text(), QStringLiteral("2"));
    EXPECT_EQ(LabelFarbe(einheiten21), FarbeAbbild);
    EXPECT_EQ(ab.GebuehrenEinheiten->text(), QStringLiteral("2"));
}

TEST_F(GebuehrenFenster, OhneSitzungsbusEinmalGemeldetUndNichtsVeroeffentlicht)
{
    // The test home points the session bus nowhere.
    Starten();
    LesenMit({0, 10, 0, 3, 0, 0, 0, 0, 0});
    const GebuehrenVeroeffentlichung& v = fenster->Gebuehren().Veroeffentlichung();
    EXPECT_FALSE(v.Angemeldet());
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungGebuehrenNichtVeroeffentlicht, ArtFehler, QStringLiteral("kein D-Bus-Sitzungsbus")));
    // The texts are kept all the same, for when they are asked for.
    EXPECT_EQ(v.DDEEinheiten(), QStringLiteral("10;0;3;0;0;0;0;0"));
    EXPECT_EQ(v.DDEKosten(), Betrag(QStringLiteral("1.20;0.00;0.36;0.00;0.00;0.00;0.00;0.00")));

    LesenMit({0, 10, 0, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungKeine, ArtNormal));
}

// The connection records are completed from the signal: the counters of this pass
// against the row before it, and a duration that runs on across midnight.
TEST_F(GebuehrenFenster, VerbindungWirdBeimSignalGegenDieVorigeZeileAbgerechnet)
{
    Starten();
    LesenMit({0, 10, 0, 0, 0, 0, 0, 0, 0});

    const QDateTime beginn(QDate(2026, 3, 1), QTime(23, 59, 30));
    const QDateTime ende(QDate(2026, 3, 2), QTime(0, 1, 0, 999));
    VerbindungsAbschluss abschluss;
    QObject empfaenger;
    QObject::connect(&fenster->Abrechnung(), &Gebuehrenabrechnung::gebuehrenAusgewertet, &empfaenger,
                     [&] { abschluss = fenster->Abrechnung().VerbindungAbschliessen(21, std::nullopt, beginn, ende); });
    LesenMit({0, 13, 0, 0, 0, 0, 0, 0, 0});

    EXPECT_EQ(abschluss.Einheiten, 3);
    EXPECT_EQ(abschluss.DauerSekunden, 90);
    EXPECT_DOUBLE_EQ(abschluss.Kosten, 0.36);
    // An extension whose counter did not rise: nothing charged, no duration.
    const VerbindungsAbschluss ohne = fenster->Abrechnung().VerbindungAbschliessen(22, std::nullopt, beginn, ende);
    EXPECT_EQ(ohne.Einheiten, 0);
    EXPECT_EQ(ohne.DauerSekunden, 0);
    EXPECT_EQ(fenster->Abrechnung().VerbindungAbschliessen(99, std::nullopt, beginn, ende).Einheiten, 0);
}

struct SchliessFall
{
    const char* name;
    QStringList worte;
    bool schliesst;
};

class AutoEnde : public GebuehrenFenster, public ::testing::WithParamInterface<SchliessFall>
{
protected:
    void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }
    void TearDown() override
    {
        QApplication::setQuitOnLastWindowClosed(true);
        GebuehrenFenster::TearDown();
    }
};

TEST_P(AutoEnde, SchliesstDasFensterDreiTicksNachJedemGebuehrenlauf)
{
    const SchliessFall fall = GetParam();
    Starten(fall.worte);
    ASSERT_TRUE(fenster->isVisible());
    QSignalSpy schliessen(&fenster->Gebuehren().AutoSchliessen(), &AutomatischesSchliessen::schliessen);
    Ticks(5);
    EXPECT_EQ(schliessen.count(), 0) << "no countdown before the charges have been read";

    LesenMit({0, 1, 0, 0, 0, 0, 0, 0, 0});
    Ticks(2);
    // A second pass starts the countdown anew.
    LesenMit({0, 1, 0, 0, 0, 0, 0, 0, 0});
    Ticks(2);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(schliessen.count(), 0);
    Ticks(1);
    EXPECT_EQ(schliessen.count(), fall.schliesst ? 1 : 0);
    // Closing goes into the tray, or to the task bar where the desktop has no tray.
    EXPECT_EQ(fenster->isVisible() && !fenster->isMinimized(), !fall.schliesst);
    Ticks(5);
    EXPECT_EQ(schliessen.count(), fall.schliesst ? 1 : 0) << "once per pass";
}

INSTANTIATE_TEST_SUITE_P(Start, AutoEnde,
                         ::testing::Values(SchliessFall{"mitAutoende", {QStringLiteral("autoende")}, true},
                                           SchliessFall{"ohne", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
