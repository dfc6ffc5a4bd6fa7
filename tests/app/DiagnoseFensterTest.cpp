#include "EigenerBus.h"
#include "FensterFixture.h"
#include "GeraeteBloecke.h"
#include "app/DiagnoseAnbindung.h"
#include "aufzeichnung/Wiederkehr.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "ui_HauptFenster.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabGebuehren.h"
#include "ui_TabINIDatei.h"
#include "ui_TabVerbindungen.h"

#include "charges/StatistikZuwachs.h"
#include "charges/Verbindungstexte.h"
#include "link/AntwortUeberwachung.h"
#include "link/Leitungsfuehrung.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"
#include "views/DiagnoseLampen.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTableView>

#include <csignal>
#include <sys/types.h>

#include <gtest/gtest.h>

namespace {

const QByteArray Ein("03 dd 00 12 83 34 56 78");
const QByteArray Aus("03 dd 01 00 83 00 00 00");
const QByteArray GebuehrenLesen("83 06 00 00");

QByteArray Satz(int art, int p1, int p2, int p3)
{
    const char roh[] = {0x03, char(0xDD), char(art), char(p1), char(0x83), char(p2), char(p3), 0x00};
    return QByteArray(roh, sizeof roh);
}

namespace Farbe {
const QRgb Silber = qRgb(192, 192, 192);
const QRgb Gruen = qRgb(0, 255, 0);
const QRgb Schwarz = qRgb(0, 0, 0);
} // namespace Farbe

// The real window on an in-memory line with the activation code 12 34 56 78; the test
// plays the telephone system and sees every byte the program sends.
class DiagnoseFenster : public FensterFixture
{
protected:
    void Starten(const QString& allgemein = {}, const QStringList& worte = {})
    {
        heim.schreibeIni(IniText(QStringLiteral("Freischaltcode=12345678\n") + allgemein,
                                 QStringLiteral("[Kurzwahlen]\n305=Zentrale München\n"
                                                "[Kurzwahlen-Rufnummer]\n305=089\n")));
        Bauen();
        Oeffnen(worte);
        fenster->Diagnose().PiepenSetzen([this] { ++piepser; });
    }

    // A whole read; the return to diagnostic mode is queued behind its end.
    void Lesen()
    {
        FensterFixture::Lesen();
        QCoreApplication::processEvents();
    }

    // Extension index e lifts, takes the Int link, dials, takes the exchange line and lets
    // the link go: the call is recorded.
    void Waehlen(int e, int intLink, int amt)
    {
        leitung->empfangen(Satz(4, e, 0, 1) + Satz(2, intLink, e, 1) + Satz(5, e, 0, 10) + Satz(5, e, 0, 8)
                           + Satz(5, e, 0, e + 1) + Satz(2, amt, e, 1) + Satz(2, intLink, e, 0));
    }

    // Like Waehlen, with the digits given (0 as 10).
    void Waehlen(int e, int intLink, int amt, std::initializer_list<int> ziffern)
    {
        QByteArray saetze = Satz(4, e, 0, 1) + Satz(2, intLink, e, 1);
        for (const int ziffer : ziffern)
            saetze += Satz(5, e, 0, ziffer);
        leitung->empfangen(saetze + Satz(2, amt, e, 1) + Satz(2, intLink, e, 0));
    }

    // The exchange line is released and the charges read after it come with these counters.
    void Auflegen(int e, int amt, const std::array<int, 9>& einheiten)
    {
        Gesendet();
        leitung->empfangen(Satz(2, amt, e, 0) + Satz(4, e, 0, 0));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Zustand() == pzGebuehreninformationen; }, 5000));
        ASSERT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);
        leitung->empfangen(Gebuehrenblock(einheiten));
        ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Aufnahme().Ein() && fenster->Fuehrung().Frei(); }, 5000));
        ASSERT_EQ(Gesendet(), Ein);
    }

    QList<QByteArray> Protokollzeilen() const
    {
        QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().split('\n').mid(4) : QList<QByteArray>{};
    }

    // What the program has sent since the last call, as hex.
    QByteArray Gesendet()
    {
        const QByteArray bytes = leitung->bytes().toHex(' ');
        leitung->vergessen();
        return bytes;
    }

    QRgb Pixel(int zeile, int spalte, QPoint versatz = {}) const
    {
        const QImage bild = fenster->Seiten().DiagnoseModus().DiagnoseMatrix->pixmap().toImage();
        return qRgb(0, 0, 0) | bild.pixel(DiagnoseZelle(fenster->Geometrie(), zeile, spalte) + versatz);
    }

    int Seite() const { return fenster->Form().MainPageControl->currentIndex(); }
    QTableView& Verbindungen() const { return *fenster->Seiten().Verbindungen().VerbindungsListView; }
    int Zeilen() const { return Verbindungen().model()->rowCount(); }
    // What row zeile of the connections list shows in column spalte.
    QString Text(int zeile, int spalte, int rolle = Qt::DisplayRole) const
    {
        const QAbstractItemModel& m = *Verbindungen().model();
        return m.data(m.index(zeile, spalte), rolle).toString();
    }
    bool Rot(int zeile) const
    {
        const QAbstractItemModel& m = *Verbindungen().model();
        for (int spalte = 0; spalte < m.columnCount(); ++spalte)
            if (m.data(m.index(zeile, spalte), Qt::ForegroundRole).value<QColor>() != QColor(Qt::red))
                return false;
        return true;
    }

    int piepser = 0;
};

TEST_F(DiagnoseFenster, DieSeitenSchaltenDenDiagnosemodusEinUndAus)
{
    Starten(QStringLiteral("Wartezeit=1"));
    Lesen();
    fenster->Form().ZyklischNeuLesen->setChecked(true);
    Gesendet();

    SeiteAnklicken(Hauptseite::DiagnoseModus);
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);
    EXPECT_FALSE(LesenFrei());
    EXPECT_FALSE(fenster->Form().ZyklischNeuLesen->isEnabled());
    EXPECT_FALSE(fenster->Fuehrung().Belegt());

    // A full cycle passes without a read, which would break into diagnostic mode.
    for (int i = 0; i < 60; ++i)
        fenster->Takt().OnSekunde();
    EXPECT_EQ(Gesendet(), QByteArray());

    SeiteAnklicken(Hauptseite::Verbindungen);
    EXPECT_EQ(Gesendet(), Aus + ' ' + Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);

    SeiteAnklicken(Hauptseite::Konfiguration);
    EXPECT_EQ(Gesendet(), Aus);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_TRUE(LesenFrei());
    EXPECT_TRUE(fenster->Form().ZyklischNeuLesen->isEnabled());

    // A block now is not a record.
    leitung->empfangen(Satz(4, 0, 0, 1));
    EXPECT_EQ(Pixel(0, 0, {3, 3}), Farbe::Silber);

    // Quitting takes the device out of diagnostic mode, and only when it is in it.
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    Gesendet();
    EXPECT_FALSE(fenster->Aufnahme().Abschied().Laeuft());
    EXPECT_EQ(Gesendet(), Aus);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_FALSE(fenster->Aufnahme().Abschied().Laeuft());
    EXPECT_EQ(Gesendet(), QByteArray());
}

TEST_F(DiagnoseFenster, EinschaltenWartetAufEineBelegteLeitung)
{
    Starten();
    Lesen();
    QObject andereSequenz;
    fenster->Fuehrung().Belegen(&andereSequenz);
    Gesendet();
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    EXPECT_EQ(Gesendet(), QByteArray());
    EXPECT_FALSE(LesenFrei());
    fenster->Fuehrung().Freigeben(&andereSequenz);
    QCoreApplication::processEvents();
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);
}

TEST_F(DiagnoseFenster, EinAnrufWirdGezeigtVerzeichnetUndNachSeinenGebuehrenAbgeschlossen)
{
    Starten();
    Lesen();
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    const bool spontan = fenster->Abbild().SpontaneAmtsholung(1);
    const QString nummer = spontan ? QStringLiteral("089") : QStringLiteral("0-89");

    // 21 lifts, takes Int1, dials 0 8 9 (the last digit on the link), takes Amt1.
    leitung->empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1));
    leitung->empfangen(Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8) + Satz(6, 0, 0, 9) + Satz(2, 0, 0, 1));
    EXPECT_EQ(fenster->Seiten().DiagnoseModus().LabelNummer21->text(), nummer);
    EXPECT_EQ(Pixel(0, 0), Farbe::Gruen);
    EXPECT_EQ(Pixel(0, 1), Farbe::Gruen);
    EXPECT_EQ(Pixel(0, 3), Farbe::Gruen);
    EXPECT_EQ(Pixel(0, 3, {-5, 0}), Farbe::Schwarz) << "the lamp's outline";
    EXPECT_EQ(Zeilen(), 0);

    // Int1 released: the record.
    leitung->empfangen(Satz(2, 2, 0, 0));
    EXPECT_EQ(Pixel(0, 3), Farbe::Schwarz) << "the grid crossing is drawn again";
    EXPECT_EQ(Pixel(0, 3, {3, 3}), Farbe::Silber);
    EXPECT_EQ(Pixel(0, 3, {0, -5}), Farbe::Schwarz);
    EXPECT_EQ(Pixel(0, 3, {-5, 0}), Farbe::Schwarz);
    ASSERT_EQ(Zeilen(), 1);
    const QDateTime beginn = QDateTime::fromString(Text(0, 0), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    ASSERT_TRUE(beginn.isValid()) << Text(0, 0).toStdString();
    EXPECT_EQ(Text(0, 1), QStringLiteral("21"));
    EXPECT_EQ(Text(0, 2), nummer);
    EXPECT_EQ(Text(0, 3), QStringLiteral("Zentrale München")) << "the speed dial that stores 089";
    EXPECT_TRUE(Text(0, 4).isEmpty());
    EXPECT_GT(Verbindungen().horizontalHeader()->sectionSize(0), 100) << "the time stamp fits";

    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray beginnZeile = ProtokollBeginn(beginn, 21, nummer, Text(0, 3)).toLatin1();
    EXPECT_TRUE(log.readAll().endsWith("\r\n" + beginnZeile));
    log.close();

    // Amt1 released: out of diagnostic mode, 2 s, the charges; back in after them.
    Gesendet();
    QList<int> pausen;
    fenster->Sender().WarteSetzen([&pausen](int ms) { pausen << ms; });
    leitung->empfangen(Satz(2, 0, 0, 0));
    EXPECT_EQ(pausen, (QList<int>{40, 2000})) << "the device's pause before a charge request";
    EXPECT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);
    EXPECT_EQ(Zustand(), pzGebuehreninformationen);
    EXPECT_EQ(Pixel(0, 1, {3, 3}), Farbe::Silber) << "the rest of the block is handled";
    SeiteAnklicken(Hauptseite::Verbindungen);
    EXPECT_EQ(Gesendet(), QByteArray()) << "the device is out of diagnostic mode already";

    // The charge pass that the read brings prices the call: row and log line completed, once.
    int abschluesse = 0;
    fenster->Aufnahme().AbschlussSetzen([&](const OffeneVerbindung& v) {
        ++abschluesse;
        EXPECT_EQ(v.nebenstelle, 1);
        EXPECT_EQ(Zeitstempel(v.beginn), Text(0, 0));
        return VerbindungsAbschluss{3, 0.36, 65};
    });
    leitung->empfangen(Gebuehrenblock());
    QCoreApplication::processEvents();
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);
    EXPECT_EQ(Seite(), int(Hauptseite::Verbindungen));
    EXPECT_FALSE(LesenFrei());

    // A later pass completes nothing more.
    fenster->Aufnahme().GebuehrenAusgewertet();
    EXPECT_EQ(abschluesse, 1);
    EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
    EXPECT_EQ(Text(0, 5), QLocale::system().toString(0.36, 'f', 2) + QStringLiteral("  "));
    EXPECT_EQ(Text(0, 6), QStringLiteral("1:05"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(beginnZeile + ProtokollAbschluss({3, 0.36, 65}).toLatin1()));
}

// The charge read after a call can fail like any read: its answer stays out, or what comes
// is no charge block. The failure is reported, and the program goes back to recording calls
// instead of waiting for charges that will not come.
TEST_F(DiagnoseFenster, NachEinemGescheitertenGebuehrenlesenGehtEsZurueckInDenDiagnosemodus)
{
    Starten(QStringLiteral("Startwartezeit=1"));
    // The first missing answer of the run is retried with a whole read; later ones are not.
    Gesendet();
    for (int i = 0; i < fenster->Antwort().TimeOut(); ++i)
        fenster->Takt().OnSekunde();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !leitung->bytes().isEmpty(); }, 3000));
    ASSERT_EQ(Gesendet(), QByteArray("83 0a 00 00"));
    Lesen();
    SeiteAnklicken(Hauptseite::DiagnoseModus);

    const auto anruf = [&] {
        leitung->empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1) + Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8)
                           + Satz(2, 0, 0, 1) + Satz(2, 2, 0, 0));
        Gesendet();
        leitung->empfangen(Satz(2, 0, 0, 0));
        ASSERT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);
    };
    anruf();
    for (int i = 0; i < fenster->Antwort().TimeOut(); ++i)
        fenster->Takt().OnSekunde();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenster->Statuszeile().PanelText(0).contains(QStringLiteral("Kommunikationsfehler")));
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);
    EXPECT_FALSE(LesenFrei());

    anruf();
    leitung->empfangen(Gebuehrenblock(0x14));
    QCoreApplication::processEvents();
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Zustand(), pzDiagnose);

    // Calls go on being recorded, and a charge read that works completes the last one.
    anruf();
    EXPECT_EQ(Zeilen(), 3);
    leitung->empfangen(Gebuehrenblock());
    QCoreApplication::processEvents();
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_FALSE(Text(2, 4).isEmpty());
}

// The port goes in diagnostic mode (a USB adapter pulled) and comes back 30 s later: the
// loss is said once, the port tried every 10 s, and the first try after the return reads
// the charges and enters diagnostic mode again, which records the next call.
TEST_F(DiagnoseFenster, EineVerloreneLeitungKommtImDiagnosemodusWieder)
{
    Starten();
    Lesen();
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    ASSERT_EQ(Zustand(), pzDiagnose);
    Gesendet();
    leitung->Schliessen();
    leitung->setOeffnenFehler(QStringLiteral("weg"));
    const QString verloren = Meldung(MeldungAnlageVerloren, QStringLiteral("COM2"));
    const QString zurueck = Meldung(MeldungAnlageZurueck, QStringLiteral("COM2"));

    for (int versuch = 0; versuch < 3; ++versuch)
        fenster->Wiederaufnahme().Pruefen();
    EXPECT_TRUE(fenster->Wiederaufnahme().Verloren());
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungAnlageVerloren, ArtFehler, QStringLiteral("COM2")));
    EXPECT_EQ(leitung->vermerke().count(verloren), 1);
    EXPECT_EQ(Gesendet(), QByteArray());

    leitung->setOeffnenFehler({});
    fenster->Wiederaufnahme().Pruefen();
    ASSERT_TRUE(leitung->IstOffen());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Zustand() == pzGebuehreninformationen; }, 5000));
    EXPECT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);
    leitung->empfangen(Gebuehrenblock());
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Aufnahme().Ein() && fenster->Fuehrung().Frei(); }, 5000));
    EXPECT_EQ(Gesendet(), Ein);
    EXPECT_FALSE(fenster->Wiederaufnahme().Verloren());
    EXPECT_EQ(leitung->vermerke().count(zurueck), 1);
    fenster->Wiederaufnahme().Pruefen();
    EXPECT_EQ(Gesendet(), QByteArray()) << "nothing to bring back";

    const int vorher = Zeilen();
    Waehlen(0, 2, 0);
    EXPECT_EQ(Zeilen(), vorher + 1);
}

// The port is changed while the charges of a call are read: the change is a job that waits
// for the read, and then the device is in diagnostic mode on the new port.
TEST_F(DiagnoseFenster, EinPortwechselWartetAufDasGebuehrenlesenEinesAnrufs)
{
    Starten();
    Lesen();
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    Waehlen(0, 2, 0);
    Gesendet();
    leitung->empfangen(Satz(2, 0, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Zustand() == pzGebuehreninformationen; }, 5000));
    ASSERT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);

    emit fenster->Seiten().ProgrammParameter().COMSchnittstelle->activated(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(leitung->PortName(), QStringLiteral("COM2"));
    EXPECT_EQ(Zustand(), pzGebuehreninformationen);

    leitung->empfangen(Gebuehrenblock());
    ASSERT_TRUE(QTest::qWaitFor([this] { return leitung->PortName() == QStringLiteral("COM3"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Aufnahme().Ein() && fenster->Fuehrung().Frei(); }, 5000));
    EXPECT_TRUE(leitung->IstOffen());
    EXPECT_EQ(Zeilen(), 1);
}

// The price is set on the page "Gebühren": calls that end after the change are priced
// with it, in the list and the log, and it is kept in the settings file; a call from
// before keeps its costs.
TEST_F(DiagnoseFenster, PreisJeEinheitGiltFuerDieFolgendenAnrufe)
{
    Starten();
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 0, 0, 0, 0, 0, 0}));
    QCoreApplication::processEvents();
    QDoubleSpinBox& preis = *fenster->Seiten().Gebuehren().PreisJeEinheit;
    const QLabel& hinweis = *fenster->Seiten().Gebuehren().PreisNichtGesetzt;
    EXPECT_EQ(preis.value(), 0.0);
    EXPECT_TRUE(hinweis.isVisibleTo(hinweis.parentWidget()));
    EXPECT_EQ(hinweis.text(), QStringLiteral("Preis je Einheit nicht gesetzt"));
    SeiteAnklicken(Hauptseite::Verbindungen);

    Waehlen(0, 2, 0);
    Auflegen(0, 0, {0, 9, 0, 0, 0, 0, 0, 0, 0});
    preis.setValue(0.12);
    EXPECT_FALSE(hinweis.isVisibleTo(hinweis.parentWidget()));
    Waehlen(0, 2, 0);
    Auflegen(0, 0, {0, 12, 0, 0, 0, 0, 0, 0, 0});

    const QString komma = QLocale::system().decimalPoint();
    EXPECT_EQ(Text(0, 5), u'0' + komma + QStringLiteral("00  "));
    EXPECT_EQ(Text(1, 4), QStringLiteral("3"));
    EXPECT_EQ(Text(1, 5), u'0' + komma + QStringLiteral("36  "));
    const QList<QByteArray> zeilen = Protokollzeilen();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].mid(91, 10), ("      0" + komma + QStringLiteral("00")).toLatin1());
    EXPECT_EQ(zeilen[1].mid(91, 10), ("      0" + komma + QStringLiteral("36")).toLatin1());
    QFile ini(heim.iniDatei());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Kosten=0,12\r\n"));
}

// 21 dials 22 (an internal call), hangs up and then calls out, with no charge read in
// between: the outside call gets the units, the internal one nothing, in the list and in
// the log.
TEST_F(DiagnoseFenster, EinInternerAnrufNimmtDemFolgendenKeineEinheiten)
{
    Starten(QStringLiteral("Kosten=0,12"));
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 0, 0, 0, 0, 0, 0}));
    QCoreApplication::processEvents();
    SeiteAnklicken(Hauptseite::Verbindungen);

    leitung->empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1) + Satz(5, 0, 0, 2) + Satz(5, 0, 0, 2) + Satz(2, 2, 0, 0)
                       + Satz(4, 0, 0, 0));
    Waehlen(0, 2, 0);
    Auflegen(0, 0, {0, 12, 0, 0, 0, 0, 0, 0, 0});

    ASSERT_EQ(Zeilen(), 2);
    EXPECT_EQ(Text(0, 2), QStringLiteral("22"));
    EXPECT_EQ(Text(0, 4), QStringLiteral("0"));
    EXPECT_EQ(Text(0, 6), QStringLiteral("0:00"));
    EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
    EXPECT_EQ(Text(1, 5), QLocale::system().toString(0.60, 'f', 2) + QStringLiteral("  "));
    const QList<QByteArray> zeilen = Protokollzeilen();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].mid(85, 6), "     0");
    EXPECT_EQ(zeilen[1].mid(85, 6), "     5");

    // Every column shows its whole texts, with room between them.
    const QHeaderView& kopf = *Verbindungen().horizontalHeader();
    for (int spalte = 0; spalte < kopf.count(); ++spalte)
        EXPECT_GT(kopf.sectionSize(spalte), static_cast<QAbstractItemView&>(Verbindungen()).sizeHintForColumn(spalte)) << spalte;
}

// 25 calls and hangs up while the device is out of diagnostic mode for 23's charge read:
// the device never reports that call, but its 4 units are on 25's counter. They go to no
// later call: 25's next call gets its own 5, and the report over the log and the statistics
// file shows the 4 as "nicht zugeordnet".
TEST_F(DiagnoseFenster, EinNieGemeldeterAnrufGehtKeinemSpaeterenZu)
{
    Starten(QStringLiteral("Kosten=0,12"));
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
    QCoreApplication::processEvents();
    SeiteAnklicken(Hauptseite::Verbindungen);

    Waehlen(2, 2, 0);
    Auflegen(2, 0, {0, 7, 0, 203, 0, 44, 0, 0, 0});
    Waehlen(4, 3, 1);
    Auflegen(4, 1, {0, 7, 0, 203, 0, 49, 0, 0, 0});
    ASSERT_EQ(Zeilen(), 2);
    EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
    EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
    const QList<QByteArray> zeilen = Protokollzeilen();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[1].mid(85, 6), "     5");

    const QString protokoll = heim.programmVerzeichnis() + QStringLiteral("/winquarn.log");
    const Zielarten zielarten;
    const Warnregeln regeln;
    std::optional<Bericht> bericht = BerichtLesen(protokoll, {}, zielarten, regeln);
    ASSERT_TRUE(bericht);
    NichtZugeordnetLesen(*bericht, protokoll, {});
    ASSERT_TRUE(bericht->nichtZugeordnet);
    EXPECT_EQ(*bericht->nichtZugeordnet, (std::vector<std::pair<int, qint64>>{{23, 0}, {25, 4}}));
}

// 23 (Amt1) and 25 (Amt2) talk at once and 23 hangs up first. While the device is out of
// diagnostic mode for 23's charge read it reports nothing: 25's release, or its hang-up as
// well, may fall into that pause. In every order each call is completed once with its own
// units, and 25's lamps, unknown after the pause, are right again with its next report.
struct UngewissFall
{
    const char* name;
    bool freigabeVerloren;  // 25's release fell into the pause
    bool auflegenVerloren;  // and its hang-up as well
};

class UngewissesEnde : public DiagnoseFenster, public ::testing::WithParamInterface<UngewissFall>
{
protected:
    // Waits for the charge read the program starts itself and answers it.
    void NachschauBeantworten(const std::array<int, 9>& einheiten)
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return leitung->bytes().toHex(' ') == Aus + ' ' + GebuehrenLesen; }, 3000))
            << leitung->bytes().toHex(' ').toStdString();
        leitung->vergessen();
        leitung->empfangen(Gebuehrenblock(einheiten));
        QCoreApplication::processEvents();
        ASSERT_EQ(Gesendet(), Ein);
    }
};

TEST_P(UngewissesEnde, JederAnrufWirdEinmalMitSeinenEinheitenAbgeschlossen)
{
    const UngewissFall f = GetParam();
    Starten(QStringLiteral("Kosten=0,12"));
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
    QCoreApplication::processEvents();
    SeiteAnklicken(Hauptseite::Verbindungen);
    fenster->Aufnahme().UngewisseEnden().ZeitenSetzen(std::chrono::milliseconds(30), std::chrono::milliseconds(200));

    Waehlen(2, 2, 0);
    Waehlen(4, 3, 1);
    Gesendet();
    leitung->empfangen(Satz(2, 0, 2, 0) + Satz(4, 2, 0, 0));
    ASSERT_EQ(Gesendet(), Aus + ' ' + GebuehrenLesen);
    // What falls into the pause the device does not send.
    const int zaehler25 = f.freigabeVerloren ? 45 : 43;
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 203, 0, zaehler25, 0, 0, 0}));
    QCoreApplication::processEvents();
    ASSERT_EQ(Gesendet(), Ein);
    EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
    EXPECT_EQ(Text(1, 4), QString()) << "nothing shows yet that 25 is done";
    EXPECT_EQ(Pixel(4, 2, {2, 1}), Farbe::Silber) << "25's exchange line is not known";
    EXPECT_EQ(Pixel(4, 2, {0, -5}), qRgb(128, 128, 128)) << "a grey ring";

    if (!f.freigabeVerloren) {
        // 25 talks on: the look-out a while later finds its counter risen and leaves it open.
        NachschauBeantworten({0, 7, 0, 203, 0, 44, 0, 0, 0});
        EXPECT_EQ(Text(1, 4), QString());
        Auflegen(4, 1, {0, 7, 0, 203, 0, 45, 0, 0, 0});
    } else {
        if (!f.auflegenVerloren)
            leitung->empfangen(Satz(4, 4, 0, 0)); // its hang-up comes, then quiet
        // Quiet, or nothing at all: the look-out finds 25's counter unchanged.
        NachschauBeantworten({0, 7, 0, 203, 0, 45, 0, 0, 0});
    }
    EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
    EXPECT_EQ(Text(1, 5), QLocale::system().toString(0.60, 'f', 2) + QStringLiteral("  "));

    // 25's next report puts its lamps right.
    leitung->empfangen(Satz(4, 4, 0, 1) + Satz(4, 4, 0, 0));
    for (int spalte = 0; spalte < 10; ++spalte)
        EXPECT_EQ(Pixel(4, spalte, {3, 3}), Farbe::Silber) << spalte;
    EXPECT_EQ(Pixel(2, 1, {3, 3}), Farbe::Silber);

    const QList<QByteArray> zeilen = Protokollzeilen();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].mid(85, 6), "     3");
    EXPECT_EQ(zeilen[1].mid(85, 6), "     5");
    EXPECT_EQ(zeilen[1].trimmed().size(), 109) << "completed once";
}

INSTANTIATE_TEST_SUITE_P(Diagnose, UngewissesEnde,
                         ::testing::Values(UngewissFall{"FreigabeGesehen", false, false},
                                           UngewissFall{"FreigabeVerloren", true, false},
                                           UngewissFall{"AllesVerloren", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a pause, what shows that an uncertain call is over: its extension lifts again, or
// another extension takes its exchange line. The record is completed by the next pass.
TEST_F(DiagnoseFenster, EinUngewissesEndeZeigtSichAmNaechstenAnruf)
{
    for (const bool andereNebenstelle : {false, true}) {
        SCOPED_TRACE(andereNebenstelle);
        QFile::remove(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
        QFile::remove(heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat"));
        Starten(QStringLiteral("Kosten=0,12"));
        leitung->empfangen(Grundblock(2, 0));
        leitung->empfangen(Endgeraeteblock());
        leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
        QCoreApplication::processEvents();
        SeiteAnklicken(Hauptseite::Verbindungen);

        Waehlen(2, 2, 0);
        Waehlen(4, 3, 1);
        Auflegen(2, 0, {0, 7, 0, 203, 0, 45, 0, 0, 0}); // 25 hung up unseen in the pause
        if (andereNebenstelle) {
            Waehlen(0, 3, 1); // 21 takes Amt2
            Auflegen(0, 1, {0, 9, 0, 203, 0, 45, 0, 0, 0});
            EXPECT_EQ(Text(2, 4), QStringLiteral("2"));
        } else {
            Waehlen(4, 3, 1); // 25 lifts and calls again
            Auflegen(4, 1, {0, 7, 0, 203, 0, 47, 0, 0, 0});
            EXPECT_EQ(Text(2, 4), QStringLiteral("2"));
        }
        EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
        EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
        EXPECT_EQ(Protokollzeilen().size(), 3);
        fenster.reset();
    }
}

// 23 calls on Amt1 and 25 on Amt2 at once; whichever hangs up first, each row and each
// log line gets its own extension's units, costs and duration, and each only once.
TEST_F(DiagnoseFenster, ZweiGleichzeitigeAnrufeBekommenJederSeineEigenenEinheiten)
{
    for (const bool fuenfundzwanzigZuerst : {false, true}) {
        SCOPED_TRACE(fuenfundzwanzigZuerst);
        QFile::remove(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
        QFile::remove(heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat"));
        Starten(QStringLiteral("Kosten=0,12"));
        // The real pauses: the 2 s before each charge read are part of the call.
        fenster->Sender().WarteSetzen({});
        leitung->empfangen(Grundblock(2, 0));
        leitung->empfangen(Endgeraeteblock());
        leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
        ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Fuehrung().Frei(); }, 5000));
        SeiteAnklicken(Hauptseite::Verbindungen);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Zustand() == pzDiagnose && fenster->Fuehrung().Frei(); }, 5000));

        Waehlen(2, 2, 0); // 23: Int1, Amt1
        Waehlen(4, 3, 1); // 25: Int2, Amt2
        ASSERT_EQ(Zeilen(), 2);
        EXPECT_EQ(Text(0, 1), QStringLiteral("23"));
        EXPECT_EQ(Text(1, 1), QStringLiteral("25"));

        if (fuenfundzwanzigZuerst) {
            Auflegen(4, 1, {0, 7, 0, 202, 0, 45, 0, 0, 0});
            EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
            EXPECT_EQ(Text(0, 4), QString()) << "23 talks on";
            Auflegen(2, 0, {0, 7, 0, 203, 0, 45, 0, 0, 0});
        } else {
            Auflegen(2, 0, {0, 7, 0, 203, 0, 42, 0, 0, 0});
            EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
            EXPECT_EQ(Text(1, 4), QString()) << "25 talks on";
            Auflegen(4, 1, {0, 7, 0, 203, 0, 45, 0, 0, 0});
        }
        EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
        EXPECT_EQ(Text(0, 5), QLocale::system().toString(0.36, 'f', 2) + QStringLiteral("  "));
        EXPECT_EQ(Text(1, 4), QStringLiteral("5"));
        EXPECT_EQ(Text(1, 5), QLocale::system().toString(0.60, 'f', 2) + QStringLiteral("  "));
        // Each call took at least the 2 s before its charge read.
        for (int zeile : {0, 1})
            EXPECT_GE(QTime::fromString(Text(zeile, 6), QStringLiteral("m:ss")).second(), 2) << Text(zeile, 6).toStdString();

        const QList<QByteArray> zeilen = Protokollzeilen();
        ASSERT_EQ(zeilen.size(), 2);
        for (int zeile : {0, 1}) {
            const QByteArray abschluss = ProtokollAbschluss({Text(zeile, 4).toInt(), 0.12 * Text(zeile, 4).toInt(),
                                                             QTime(0, 0).secsTo(QTime::fromString(Text(zeile, 6), QStringLiteral("m:ss")))})
                                             .toLatin1();
            EXPECT_EQ(zeilen[zeile].mid(27, 2), Text(zeile, 1).toLatin1());
            EXPECT_TRUE(zeilen[zeile].trimmed().endsWith(abschluss)) << zeilen[zeile].toStdString();
        }
        fenster.reset();
    }
}

// A call log in whose place stands a folder: nothing is written, the user is told once, and
// the list records the calls all the same.
TEST_F(DiagnoseFenster, UnschreibbaresAnrufprotokollWirdEinmalGemeldet)
{
    const QString log = heim.programmVerzeichnis() + QStringLiteral("/winquarn.log");
    ASSERT_TRUE(QDir().mkpath(log));
    Starten();
    Lesen();
    SeiteAnklicken(Hauptseite::Verbindungen);

    Waehlen(0, 2, 0);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungDateiOeffnenFehler, ArtFehler, log));
    ASSERT_EQ(Zeilen(), 1);
    Auflegen(0, 0, {0, 13110, 13107, 13107, 13107, 13107, 13107, 13107, 13107});
    EXPECT_EQ(Text(0, 4), QStringLiteral("3"));
    const QString vorher = fenster->Statuszeile().PanelText(0);
    Waehlen(0, 2, 0);
    EXPECT_EQ(Zeilen(), 2);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), vorher) << "said once per run";
    EXPECT_TRUE(QFileInfo(log).isDir());
    EXPECT_TRUE(QDir(log).isEmpty());
}

TEST_F(DiagnoseFenster, StartoptionDiagnoseSchaltetNachDemErstenLesenEin)
{
    Starten({}, {QStringLiteral("DIAGNOSE")});
    Gesendet();
    Lesen();
    EXPECT_EQ(Gesendet(), QByteArray("83 08 00 00 83 06 00 00 ") + Ein);
    EXPECT_EQ(Seite(), int(Hauptseite::DiagnoseModus));
    EXPECT_EQ(Zustand(), pzDiagnose);
    EXPECT_FALSE(LesenFrei());

    // Only the first read returns to it.
    SeiteAnklicken(Hauptseite::Konfiguration);
    fenster->Lesen().Starten();
    Gesendet();
    Lesen();
    EXPECT_EQ(Gesendet(), QByteArray("83 08 00 00 83 06 00 00"));
    EXPECT_EQ(Zustand(), pzRuhe);
}

struct AlarmFall
{
    const char* name;
    const char* einstellung;
    int piepser;
    int alarme;
    int fensterZeigen;
};

class DiagnoseAlarm : public DiagnoseFenster, public ::testing::WithParamInterface<AlarmFall>
{
protected:
    // In the tray, or minimised where the desktop has none.
    bool Sichtbar() const { return fenster->isVisible() && !fenster->isMinimized(); }
};

TEST_P(DiagnoseAlarm, MeldetImVerborgenenFensterNurDenErstenBlock)
{
    const AlarmFall fall = GetParam();
    Starten(QStringLiteral("AktionDiagnose=") + QString::fromUtf8(fall.einstellung),
            {QStringLiteral("DIAGNOSE"), QStringLiteral("ICON")});
    Lesen();
    ASSERT_EQ(Zustand(), pzDiagnose);
    ASSERT_FALSE(Sichtbar());
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Verbindungen));
    QSignalSpy alarme(&fenster->Diagnose(), &DiagnoseAnbindung::alarm);
    QSignalSpy zeigen(&fenster->Diagnose(), &DiagnoseAnbindung::fensterZeigen);

    leitung->empfangen(Satz(4, 0, 0, 1).left(7)); // even a piece of a record alerts
    leitung->empfangen(Satz(4, 0, 0, 1));
    leitung->empfangen(Satz(4, 0, 0, 0));
    EXPECT_EQ(piepser, fall.piepser);
    EXPECT_EQ(alarme.size(), fall.alarme);
    EXPECT_EQ(zeigen.size(), fall.fensterZeigen);
    EXPECT_EQ(Sichtbar(), fall.fensterZeigen > 0);
    EXPECT_EQ(Seite(), int(fall.fensterZeigen > 0 ? Hauptseite::DiagnoseModus : Hauptseite::Verbindungen));

    // Once the tray icon is back to normal and the window hidden again, the next report
    // alerts again.
    fenster->hide();
    fenster->Diagnose().AlarmBeendet();
    leitung->empfangen(Satz(4, 0, 0, 1));
    EXPECT_EQ(piepser, 2 * fall.piepser);
    EXPECT_EQ(alarme.size(), 2 * fall.alarme);
}

INSTANTIATE_TEST_SUITE_P(
    Einstellungen, DiagnoseAlarm,
    ::testing::Values(AlarmFall{"Akustisch", "Akustisch", 1, 1, 0},
                      AlarmFall{"FensterZeigen", "FensterZeigen", 0, 0, 1},
                      AlarmFall{"Beides", "Akustisch und Fenster zeigen", 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's notification service, as far as the program uses it.
class Benachrichtigungen : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<QStringList> erhalten; // summary and body of each notice

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& zusammenfassung, const QString& text,
                const QStringList&, const QVariantMap&, int)
    {
        erhalten.append({zusammenfassung, text});
        return uint(erhalten.size());
    }
};

// A private session bus for a notification service and the window; their connections
// are closed before the bus ends.
class PrivaterBus : public EigenerBus
{
public:
    PrivaterBus() = default;
    ~PrivaterBus()
    {
        for (const QString& name : {QStringLiteral("wq-dienst"), QStringLiteral("wq-programm")})
            QDBusConnection::disconnectFromBus(name);
    }
    PrivaterBus(const PrivaterBus&) = delete;
    PrivaterBus& operator=(const PrivaterBus&) = delete;
};

// A number with a listed prefix is marked the moment its record starts, while the call
// still lasts: red row, reason as tool tip, a notice on the desktop. An ordinary long
// distance call is not.
TEST_F(DiagnoseFenster, EinAnrufAnEineSonderrufnummerWirdBeimBeginnGemeldet)
{
    PrivaterBus bus;
    ASSERT_FALSE(bus.adresse.isEmpty()) << "dbus-daemon could not be started";
    QDBusConnection dienstBus = QDBusConnection::connectToBus(bus.adresse, QStringLiteral("wq-dienst"));
    Benachrichtigungen dienst;
    ASSERT_TRUE(dienstBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &dienst,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(dienstBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    Starten();
    fenster->Aufnahme().Meldung().BusSetzen(QDBusConnection::connectToBus(bus.adresse, QStringLiteral("wq-programm")));
    Lesen();
    SeiteAnklicken(Hauptseite::Verbindungen);
    const QString statusVorher = fenster->Statuszeile().PanelText(0);

    Waehlen(2, 2, 0, {10, 9, 10, 10, 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(Zeilen(), 1);
    EXPECT_TRUE(Rot(0));
    EXPECT_EQ(Text(0, 2, Qt::ToolTipRole), QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(Text(0, 4), QString()) << "the call lasts";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dienst.erhalten.isEmpty(); }, 5000));
    EXPECT_EQ(dienst.erhalten.front(),
              (QStringList{QStringLiteral("Auffälliger Anruf"), QStringLiteral("23 wählt %1 (Sonderrufnummer)").arg(Text(0, 2))}));

    Waehlen(3, 3, 1, {10, 8, 9, 1});
    ASSERT_EQ(Zeilen(), 2);
    EXPECT_FALSE(Rot(1));
    EXPECT_EQ(Text(1, 2, Qt::ToolTipRole), QString());
    QTest::qWait(300);
    EXPECT_EQ(dienst.erhalten.size(), 1);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), statusVorher) << "the desktop had the notice";
}

// Costs above the limit are known only when the charges arrive; with no notification
// service (the test home has no session bus) the status line says it.
TEST_F(DiagnoseFenster, TeurerAnrufWirdMitSeinenGebuehrenGemeldetOhneDienstInDerStatuszeile)
{
    Starten(QStringLiteral("Kosten=0,12\n[Warnungen]\nKosten ab=0,30\nVorwahlen=0900"));
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
    QCoreApplication::processEvents();
    SeiteAnklicken(Hauptseite::Verbindungen);

    Waehlen(2, 2, 0, {10, 8, 9, 1});
    ASSERT_EQ(Zeilen(), 1);
    EXPECT_FALSE(Rot(0)) << "nothing is wrong with the number";
    Auflegen(2, 0, {0, 7, 0, 203, 0, 40, 0, 0, 0});
    ASSERT_EQ(Text(0, 4), QStringLiteral("3"));
    EXPECT_TRUE(Rot(0));
    const QString grund = Text(0, 0, Qt::ToolTipRole);
    EXPECT_TRUE(grund.startsWith(QStringLiteral("Kosten ab 0,30"))) << grund.toStdString();
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungAuffaelligerAnruf, ArtFehler, QStringLiteral("23 wählt %1 (%2)").arg(Text(0, 2), grund)));
}

// Without a notification service the alert of a marked call is on the status line only,
// and the charge pass at the call's end would cover it before anyone looked. It stays while
// the window is hidden, however long; once the user has seen it (the window shown, or the
// red row clicked) the message that waited behind it comes after the hold.
TEST_F(DiagnoseFenster, EinAlarmBleibtInDerStatuszeileBisErGesehenWurde)
{
    for (const bool zeileAnklicken : {false, true}) {
        SCOPED_TRACE(zeileAnklicken);
        QFile::remove(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
        Starten(QStringLiteral("Kosten=0,12"), {QStringLiteral("DIAGNOSE"), QStringLiteral("ICON")});
        fenster->Statuszeile().Halt().MindestensSetzen(std::chrono::milliseconds(50));
        leitung->empfangen(Grundblock(2, 0));
        leitung->empfangen(Endgeraeteblock());
        leitung->empfangen(Gebuehrenblock({0, 7, 0, 200, 0, 40, 0, 0, 0}));
        QCoreApplication::processEvents();
        ASSERT_EQ(Zustand(), pzDiagnose);
        ASSERT_TRUE(!fenster->isVisible() || fenster->isMinimized()) << "in the tray, or minimised without one";

        Waehlen(2, 2, 0, {10, 9, 10, 10, 1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(Rot(0));
        const QString alarm = StatusText(MeldungAuffaelligerAnruf, ArtFehler,
                                         QStringLiteral("23 wählt %1 (Sonderrufnummer)").arg(Text(0, 2)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Statuszeile().PanelText(0) == alarm; }, 5000));
        Auflegen(2, 0, {0, 7, 0, 203, 0, 40, 0, 0, 0});
        ASSERT_EQ(Text(0, 4), QStringLiteral("3"));
        QTest::qWait(200);
        EXPECT_EQ(fenster->Statuszeile().PanelText(0), alarm) << "nobody has seen it yet";

        if (zeileAnklicken)
            emit Verbindungen().clicked(Verbindungen().model()->index(0, 1));
        else
            fenster->showNormal();
        EXPECT_EQ(fenster->Statuszeile().PanelText(0), alarm) << "not the moment it is seen";
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->Statuszeile().PanelText(0) != alarm; }, 3000));
        EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungKeine, ArtNormal)) << "what the pass said";
        fenster.reset();
    }
}

} // namespace

#include "DiagnoseFensterTest.moc"
