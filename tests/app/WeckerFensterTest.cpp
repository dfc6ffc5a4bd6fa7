#include "GeraeteBloecke.h"
#include "GestellteUhr.h"
#include "SpeicherLeitung.h"
#include "TestUmgebung.h"
#include "app/HauptFenster.h"
#include "app/IniDatei.h"
#include "app/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "app/Wecker.h"
#include "app/Zeitdienste.h"
#include "ui_HauptFenster.h"

#include "link/Leitungsfuehrung.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray Frame(const Rahmen& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), 4);
}

void Anhaengen(QList<QByteArray>& frames, const Doppelrahmen& n)
{
    frames << Frame(n.erster) << Frame(n.zweiter);
}

const Freischaltcode Code{0x12, 0x34, 0x56, 0x78};

// The real window on an in-memory line with a set clock; the pauses of the alarm are
// counted instead of waited, each with the number of frames written before it.
class WeckerFenster : public ::testing::Test
{
protected:
    void Starten(const QString& wecken = {})
    {
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM2\nFreischaltcode=12345678\n"
                                        "[Schnittstellen]\nCOM2=/dev/null\n[Wecken]\n")
                         + wecken);
        auto eigene = std::make_unique<SpeicherLeitung>();
        leitung = eigene.get();
        fenster = std::make_unique<THauptFenster>(std::move(eigene));
        fenster->Takt().SekundenTimer().stop();
        fenster->Zeit().UhrSetzen(std::make_unique<GestellteUhr>(jetzt));
        fenster->Sender().WarteSetzen([](int) {});
        fenster->Zeit().Weckdienst().WarteSetzen([this](int ms) {
            pausen.append({ms, int(leitung->schreibvorgaenge().size())});
            if (ms == Wecker::kKlingelMs)
                gesperrtBeimKlingeln = !fenster->Form().LesenButton->isEnabled();
        });
        fenster->OnCreate({QStringLiteral("winquarn")});
    }

    void Lesen()
    {
        leitung->empfangen(Grundblock(2, 0));
        leitung->empfangen(Endgeraeteblock());
        leitung->empfangen(Gebuehrenblock());
    }

    // The frames one tick at the given time writes.
    QList<QByteArray> TickUm(const QTime& zeit)
    {
        jetzt = QDateTime(QDate(2026, 12, 15), zeit);
        const qsizetype vorher = leitung->schreibvorgaenge().size();
        pausen.clear();
        fenster->Takt().OnSekunde();
        return leitung->schreibvorgaenge().mid(vorher);
    }

    QList<std::pair<int, int>> Klingelpausen() const
    {
        QList<std::pair<int, int>> lang;
        for (const auto& p : pausen)
            if (p.first == Wecker::kKlingelMs)
                lang.append(p);
        return lang;
    }

    TestHeim heim;
    QDateTime jetzt;
    SpeicherLeitung* leitung = nullptr;
    std::unique_ptr<THauptFenster> fenster;
    QList<std::pair<int, int>> pausen; // milliseconds, frames written before
    bool gesperrtBeimKlingeln = false;
};

TEST_F(WeckerFenster, Nebenstelle23KlingeltZehnSekundenInDerReihenfolgeDesGeraets)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    const QList<QByteArray> frames = TickUm(QTime(6, 45, 0));

    QList<QByteArray> erwartet;
    Anhaengen(erwartet, Befehl::DiagnoseEin(Code));
    Anhaengen(erwartet, Befehl::Klingeln(2, true));
    Anhaengen(erwartet, Befehl::Klingeln(2, false));
    Anhaengen(erwartet, Befehl::DiagnoseAus);
    EXPECT_EQ(frames, erwartet);
    ASSERT_EQ(Klingelpausen().size(), 1);
    EXPECT_EQ(Klingelpausen().front().second - (leitung->schreibvorgaenge().size() - frames.size()), 4);
    EXPECT_TRUE(gesperrtBeimKlingeln);
    // Every message is followed by its pause.
    EXPECT_EQ(std::count_if(pausen.begin(), pausen.end(),
                            [](const auto& p) { return p.first == Wecker::kNachrichtPauseMs; }),
              4);
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_FALSE(fenster->Fuehrung().Belegt());
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
}

TEST_F(WeckerFenster, ZweiFaelligeNebenstellenKlingelnInEinerWartezeit)
{
    Starten(QStringLiteral("Nebenstelle 21=Ja\nNebenstelle 21, Zeit=0645\n"
                           "Nebenstelle 28=Ja\nNebenstelle 28, Zeit=0645\n"
                           "Nebenstelle 24=Nein\nNebenstelle 24, Zeit=0645\n"));
    Lesen();
    const QList<QByteArray> frames = TickUm(QTime(6, 45, 0));

    QList<QByteArray> erwartet;
    Anhaengen(erwartet, Befehl::DiagnoseEin(Code));
    Anhaengen(erwartet, Befehl::Klingeln(0, true));
    Anhaengen(erwartet, Befehl::Klingeln(7, true));
    Anhaengen(erwartet, Befehl::Klingeln(0, false));
    Anhaengen(erwartet, Befehl::Klingeln(7, false));
    Anhaengen(erwartet, Befehl::DiagnoseAus);
    EXPECT_EQ(frames, erwartet);
    ASSERT_EQ(Klingelpausen().size(), 1);
    EXPECT_EQ(Klingelpausen().front().second - (leitung->schreibvorgaenge().size() - frames.size()), 6);
}

TEST_F(WeckerFenster, OhneFaelligeNebenstelleNurDiagnoseEinUndAusZuDenSekundenNullUndEins)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=9999\n"));
    Lesen();
    QList<QByteArray> einAus;
    Anhaengen(einAus, Befehl::DiagnoseEin(Code));
    Anhaengen(einAus, Befehl::DiagnoseAus);
    for (const int sekunde : {0, 1}) {
        EXPECT_EQ(TickUm(QTime(9, 59, sekunde)), einAus);
        EXPECT_TRUE(Klingelpausen().isEmpty());
    }
    EXPECT_TRUE(TickUm(QTime(9, 59, 2)).isEmpty());
}

TEST_F(WeckerFenster, KeinePruefungWaehrendEineSequenzLaeuft)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    // The first read still runs.
    EXPECT_TRUE(TickUm(QTime(6, 45, 0)).isEmpty());
    Lesen();
    fenster->LesenButtonClick();
    EXPECT_TRUE(TickUm(QTime(6, 45, 1)).isEmpty());
    Lesen();
    // A sequence that leaves the controls alone but holds the line.
    QObject andere;
    fenster->Fuehrung().Belegen(&andere);
    EXPECT_TRUE(TickUm(QTime(6, 46, 0)).isEmpty());
}

TEST_F(WeckerFenster, SchreibfehlerMeldet36UndSendetWeiter)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    leitung->setSchreibFehler(true);
    TickUm(QTime(6, 45, 0));
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungSchnittstelleSchreibenFehler, ArtFehler, QStringLiteral("COM2")));
    EXPECT_EQ(Klingelpausen().size(), 1);
    EXPECT_FALSE(fenster->Fuehrung().Belegt());
}

TEST_F(WeckerFenster, EinstellungenErstNachDemErstenLesenGeschrieben)
{
    Starten();
    QFile ini(heim.iniDatei());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray vorher = ini.readAll();
    ini.close();

    auto* box = fenster->findChild<QCheckBox*>(QStringLiteral("WeckerCheckBox23"));
    auto* zeit = fenster->findChild<QLineEdit*>(QStringLiteral("WeckzeitEdit23"));
    // The controls are disabled while the first read runs; the program may still set them.
    box->setChecked(true);
    zeit->setText(QStringLiteral("06:45"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), vorher);
    ini.close();

    Lesen();
    zeit->setText(QStringLiteral("06:46"));
    const IniDatei datei(heim.iniDatei());
    for (int n = 21; n <= 28; ++n) {
        const QString schluessel = QStringLiteral("Nebenstelle %1").arg(n);
        EXPECT_EQ(datei.LiesText(u"Wecken", schluessel, {}), n == 23 ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        EXPECT_EQ(datei.LiesText(u"Wecken", schluessel + QStringLiteral(", Zeit"), {}),
                  n == 23 ? QStringLiteral("0646") : QStringLiteral("9999"));
    }
}

} // namespace
