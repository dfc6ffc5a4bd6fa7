/*
 * Builds the real main window for the window tests and drives it from outside. Bauen hands an
 * in-memory line to the window and keeps a plain pointer to it, through which Lesen plays the
 * device's answers. One of the build methods must run before the helpers that reach into the
 * window, and leitung is usable only while that window lives.
 */
#include "FensterFixture.h"

#include "GeraeteBloecke.h"
#include "GestellteUhr.h"
#include "app/DiagnoseAnbindung.h"
#include "app/StatusZeile.h"
#include "link/Leitungsfuehrung.h"
#include "link/DiagnoseSequenz.h"
#include "link/Uebertragung.h"
#include "schedule/SekundenTakt.h"
#include "schedule/Wecker.h"
#include "schedule/Zeitdienste.h"
#include "settings/IniDatei.h"
#include "ui_HauptFenster.h"

#include <QTabBar>
#include <QTest>

// The text in weitere follows directly on the COM2 entry, so it has to open a section of its own
// or its keys land in Schnittstellen.
QString FensterFixture::IniText(const QString& allgemein, const QString& weitere)
{
    return QStringLiteral("[Allgemein]\nAnschluß=COM2\n") + allgemein
           + QStringLiteral("\n[Schnittstellen]\nCOM2=/dev/null\n") + weitere;
}

void FensterFixture::Bauen()
{
    auto eigene = std::make_unique<SpeicherLeitung>();
    // Taken before the move, which leaves eigene empty; from then on the window owns the line.
    leitung = eigene.get();
    fenster = std::make_unique<THauptFenster>(std::move(eigene));
    UhrAnhalten();
}

void FensterFixture::Bauen(GeraeteQuelle geraete)
{
    auto eigene = std::make_unique<SpeicherLeitung>();
    leitung = eigene.get();
    fenster = std::make_unique<THauptFenster>(std::move(eigene), std::move(geraete));
    UhrAnhalten();
}

// Leaves the window's own clock, timer and pauses running, and without a line Lesen and Anfragen
// must not be called.
void FensterFixture::OhneLeitungBauen()
{
    leitung = nullptr;
    fenster.reset(); // frees the port for the next window
    fenster = std::make_unique<THauptFenster>();
}

void FensterFixture::UhrAnhalten()
{
    fenster->Takt().SekundenTimer().stop();
    // The clock refers to jetzt itself, so a test moves the time by assigning to jetzt. Ticks does
    // not advance it.
    fenster->Zeit().UhrSetzen(std::make_unique<GestellteUhr>(jetzt));
    // The pauses of the conversations are counted by tests that care, never waited.
    PausenUeberspringen();
}

void FensterFixture::Oeffnen(const QStringList& worte)
{
    // The first word stands where a command line has the program name.
    fenster->OnCreate(QStringList{QStringLiteral("winquarn")} + worte);
}

void FensterFixture::PausenUeberspringen()
{
    fenster->Sender().WarteSetzen([](int) {});
    fenster->Zeit().Weckdienst().WarteSetzen([](int) {});
}

void FensterFixture::Lesen(int firmwareHaupt, int firmwareNeben, int anschluesse)
{
    leitung->empfangen(Grundblock(firmwareHaupt, firmwareNeben, anschluesse));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
}

void FensterFixture::Ticks(int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        fenster->Takt().OnSekunde();
}

void FensterFixture::SeiteAnklicken(Hauptseite seite)
{
    QTabBar* leiste = fenster->Form().MainPageControl->tabBar();
    // The page's numeric value has to match its tab index, as tabRect looks the tab up by it.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(int(seite)).center());
}

QString FensterFixture::Meldetext() const
{
    return fenster->Statuszeile().PanelText(0);
}

ProtokollZustand FensterFixture::Zustand() const
{
    return fenster->Fuehrung().Zustand();
}

bool FensterFixture::LesenFrei() const
{
    return fenster->Form().LesenButton->isEnabled();
}

QString FensterFixture::IniWert(const QString& abschnitt, const QString& schluessel) const
{
    // The marker tells a missing key from one stored with an empty value.
    return IniDatei(heim.iniDatei()).LiesText(abschnitt, schluessel, QStringLiteral("<fehlt>"));
}
