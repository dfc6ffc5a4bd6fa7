/*
 * Tests the speed-dial page from reading and sorting through editing and saving to printing. The
 * test plays the device: a click on the page makes the window send an opening request, and the
 * fixture answers that and then the 60 entries one by one, checking the sequence's state before
 * each answer. The list combines these entries with names and numbers kept in the ini file, so
 * many tests prepare both sides. Entry n appears in the list under code 300 + n. The configuration
 * read must be answered first, since it tells the window the firmware and the number of extensions
 * that decide which controls are usable.
 */
#include "FensterFixture.h"
#include "GeraeteBloecke.h"
#include "app/DruckAnbindung.h"
#include "settings/Einstellungen.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "app/KurzwahlAnbindung.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "ui_HauptFenster.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabParametrierung.h"

#include "link/Leitungsfuehrung.h"
#include "link/Nachrichten.h"
#include "resources/Meldungen.h"
#include "resources/Version.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One speed-dial entry in the device's terms. In babyruf and kurzwahl bit 0 belongs to extension
// 21, bit 1 to 22 and so on, so 0x05 means 21 and 23. The defaults describe an empty entry.
struct Eintrag
{
    // Digits only: the packing below uses digitValue(), which gives -1 for anything else.
    QString ziffern;
    std::uint8_t babyruf = 0;
    std::uint8_t kurzwahl = 0;
    std::uint8_t sperre = 0;
};

// Entry n as the device answers it: digits packed with the first one in the high nibble.
QByteArray Antwort(int n, const Eintrag& e)
{
    // The last header byte counts digits, not packed bytes, so the receiver can tell a filler from
    // a digit.
    std::vector<std::uint8_t> nutz{0xCC, 0x06, 0x03, std::uint8_t(n), std::uint8_t(e.ziffern.size())};
    for (qsizetype i = 0; i < e.ziffern.size(); i += 2) {
        const int hoch = e.ziffern[i].digitValue();
        // An odd number leaves half a byte over, which is filled with 0xF: "555" becomes 0x55 0x5F
        // with a count of 3, while "0301" becomes 0x03 0x01 with a count of 4.
        const int tief = i + 1 < e.ziffern.size() ? e.ziffern[i + 1].digitValue() : 0xF;
        nutz.push_back(std::uint8_t(hoch << 4 | tief));
    }
    nutz.insert(nutz.end(), {e.babyruf, e.kurzwahl, 0x00, e.sperre});
    return Gruppiert(nutz);
}

// The real window on an in-memory line; the test plays the telephone system.
class KurzwahlFenster : public FensterFixture
{
protected:
    // The firmware parts are in the opposite order to Lesen(): minor first, then major. Starten(8,
    // ini, 95, 1) therefore gives firmware 1.95.
    void Starten(int anschluesse = 8, const QString& ini = {}, int firmwareNeben = 0, int firmwareHaupt = 2)
    {
        heim.schreibeIni(IniText({}, ini));
        Bauen();
        Oeffnen();
        LesenBeantworten(anschluesse, firmwareNeben, firmwareHaupt);
    }

    // Answers a configuration read that is already under way, then forgets its requests so that a
    // test sees only speed-dial traffic. The number of extensions has to be repeated on a re-read,
    // or the system suddenly has eight.
    void LesenBeantworten(int anschluesse = 8, int firmwareNeben = 0, int firmwareHaupt = 2)
    {
        Lesen(firmwareHaupt, firmwareNeben, anschluesse);
        leitung->vergessen();
    }

    // The boxes Kurzwahl21..28 (first) and BabyRuf21..28.
    std::pair<std::array<QCheckBox*, 8>, std::array<QCheckBox*, 8>> Kaestchen() const
    {
        // The order matters: index i in both arrays is extension 21 + i, and the tests compare i
        // with the number of extensions.
        return {{Seite().Kurzwahl21, Seite().Kurzwahl22, Seite().Kurzwahl23, Seite().Kurzwahl24,
                 Seite().Kurzwahl25, Seite().Kurzwahl26, Seite().Kurzwahl27, Seite().Kurzwahl28},
                {Seite().BabyRuf21, Seite().BabyRuf22, Seite().BabyRuf23, Seite().BabyRuf24, Seite().BabyRuf25,
                 Seite().BabyRuf26, Seite().BabyRuf27, Seite().BabyRuf28}};
    }

    Ui::TabKurzwahlen& Seite() const { return fenster->Seiten().Kurzwahlen(); }
    QTreeWidget& Liste() const { return *Seite().KurzwahlListe; }

    // Answers the opening and all 60 entries; entries not given are empty.
    void Beantworten(const std::map<int, Eintrag>& eintraege = {})
    {
        // The read must have been started beforehand, usually by a click on the page. A failed
        // assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(fenster->Fuehrung().Zustand(), pzKurzwahlBeginn);
        leitung->empfangen(Gruppiert({0x02, 0x02, 0x00}));
        for (int n = 1; n <= 60; ++n) {
            // Each answer prompts the request for the next entry, so the state is checked every
            // time. After the 60th the sequence has to be at rest.
            ASSERT_EQ(fenster->Fuehrung().Zustand(), pzKurzwahlEintrag) << n;
            const auto e = eintraege.find(n);
            leitung->empfangen(Antwort(n, e == eintraege.end() ? Eintrag{} : e->second));
        }
        ASSERT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
    }

    // Mouse events of a header arrive at its viewport. The position takes scrolling into account,
    // and the click lands five pixels inside the section's left edge.
    void KopfAnklicken(int spalte)
    {
        QHeaderView* kopf = Liste().header();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    }

    void ZeileAnklicken(const QString& code)
    {
        const auto treffer = Liste().findItems(code, Qt::MatchExactly, 0);
        ASSERT_EQ(treffer.size(), 1);
        // A row outside the visible part has a rectangle outside the viewport, and a click there
        // would miss it. So scroll first, then ask for the rectangle.
        Liste().scrollToItem(treffer.first());
        QTest::mouseClick(Liste().viewport(), Qt::LeftButton, {}, Liste().visualItemRect(treffer.first()).center());
    }

    // Gives the column's texts from top to bottom as currently sorted, so a test can read the
    // order off directly.
    QStringList Spalte(int spalte) const
    {
        QStringList texte;
        for (int i = 0; i < Liste().topLevelItemCount(); ++i)
            texte << Liste().topLevelItem(i)->text(spalte);
        return texte;
    }
};

TEST_F(KurzwahlFenster, RufnummernfeldBehaeltNurZiffernMitSchreibmarkeAmEnde)
{
    Starten();
    QLineEdit& feld = *Seite().KWRufnummer;
    // insert() puts the text in at once, as pasting does, so the filter has to deal with a whole
    // string and not only with single keys.
    feld.insert(QStringLiteral("1a-2")); // as pasted
    EXPECT_EQ(feld.text(), QStringLiteral("12"));
    EXPECT_EQ(feld.cursorPosition(), 2);
    EXPECT_FALSE(feld.hasSelectedText());

    // Starts in the middle on purpose. The rejected "x" moves the cursor to the end, which is why
    // the "3" typed next gives "123" and not "132".
    feld.setCursorPosition(1);
    QTest::keyClicks(&feld, QStringLiteral("x"));
    EXPECT_EQ(feld.text(), QStringLiteral("12"));
    EXPECT_EQ(feld.cursorPosition(), 2);
    QTest::keyClicks(&feld, QStringLiteral("3"));
    EXPECT_EQ(feld.text(), QStringLiteral("123"));
}

TEST_F(KurzwahlFenster, LesenEinmalProLaufUndSortierenMitLeerenZuletzt)
{
    // 302 has a name and a stored number, 305 only a name. The names have to be in the list before
    // anything is read from the device.
    Starten(8, QStringLiteral("[Kurzwahlen]\n305=Anna\n302=berta\n[Kurzwahlen-Rufnummer]\n302=555\n"));
    EXPECT_EQ(Liste().topLevelItem(1)->text(1), QStringLiteral("berta"));
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    // Only the opening request has gone out at this point; the entries are asked for one at a time
    // as the answers come in.
    ASSERT_EQ(leitung->schreibvorgaenge().size(), 1);
    // Entry 2 matches the number stored for 302 and is shown plain. Entries 3 and 4 have nothing
    // stored, so their numbers appear in angle brackets. The 0x01 of entry 3 sets one speed-dial
    // bit, hence its attribute.
    Beantworten({{2, {QStringLiteral("555")}}, {3, {QStringLiteral("0301"), 0, 0x01}}, {4, {QStringLiteral("7")}}});
    EXPECT_EQ(Liste().topLevelItem(1)->text(2), QStringLiteral("555"));
    EXPECT_EQ(Liste().topLevelItem(2)->text(2), QStringLiteral("<0301>"));
    EXPECT_EQ(Liste().topLevelItem(2)->text(3), QStringLiteral("Kurzwahl"));
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());

    // Once per run: leaving and selecting the page again reads nothing.
    leitung->vergessen();
    SeiteAnklicken(Hauptseite::Konfiguration);
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    EXPECT_TRUE(leitung->schreibvorgaenge().isEmpty());

    // The list starts in ascending order of codes, so the first click on this column turns it
    // round.
    KopfAnklicken(0);
    EXPECT_EQ(Spalte(0).first(), QStringLiteral("360"));
    KopfAnklicken(0);
    EXPECT_EQ(Spalte(0).first(), QStringLiteral("301"));

    KopfAnklicken(1);
    // Rows without a name come after the named ones in both directions; a plain reversal would put
    // the empty ones on top.
    EXPECT_EQ(Spalte(1).mid(0, 3), (QStringList{QStringLiteral("Anna"), QStringLiteral("berta"), QString()}));
    KopfAnklicken(1);
    EXPECT_EQ(Spalte(1).mid(0, 3), (QStringList{QStringLiteral("berta"), QStringLiteral("Anna"), QString()}));

    // "555", "<0301>", "<7>": the marked ones differ from the stored number.
    KopfAnklicken(2);
    // The shown text is compared, marks included: "5" comes before "<", and "<0" before "<7". By
    // value, 7 would have come first.
    EXPECT_EQ(Spalte(0).mid(0, 3), (QStringList{QStringLiteral("302"), QStringLiteral("303"), QStringLiteral("304")}));
    KopfAnklicken(2);
    EXPECT_EQ(Spalte(0).mid(0, 3), (QStringList{QStringLiteral("304"), QStringLiteral("303"), QStringLiteral("302")}));
    EXPECT_TRUE(Spalte(2).last().isEmpty());

    // "Attribute" does not sort.
    const QStringList vorher = Spalte(0);
    KopfAnklicken(3);
    EXPECT_EQ(Spalte(0), vorher);
}

TEST_F(KurzwahlFenster, LesenWartetBisDieLeitungFreiIst)
{
    Starten();
    fenster->Lesen().Starten(); // the configuration read holds the line
    leitung->vergessen();
    // True means the wish was accepted, not that the read has begun: it counts as running although
    // no byte has been sent.
    EXPECT_TRUE(fenster->Kurzwahlen().Lesen());
    EXPECT_TRUE(fenster->Kurzwahlen().LesenLaeuft());
    EXPECT_TRUE(leitung->schreibvorgaenge().isEmpty());
    EXPECT_FALSE(fenster->Kurzwahlen().Lesen()); // asked for once per run

    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
    // The waiting read does not start inside the last answer's handling but needs the event loop,
    // so the test gives it up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Fuehrung().Zustand() == pzKurzwahlBeginn; }, 2000));
    EXPECT_EQ(leitung->schreibvorgaenge().last(), QByteArray::fromHex("83020200"));
    Beantworten();
    EXPECT_TRUE(fenster->Kurzwahlen().Gelesen());
    EXPECT_FALSE(fenster->Fuehrung().Belegt());
}

TEST_F(KurzwahlFenster, DreiAnschluesseGebenNurDieKaestchen21Bis23Frei)
{
    Starten(3);
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    // Entry 5 has baby call for 22 (0x02), speed dial for 21 and 23 (0x05) and is barred, so every
    // kind of box has something to show.
    Beantworten({{5, {QStringLiteral("0301"), 0x02, 0x05, 0xFF}}});
    const auto [kurzwahl, baby] = Kaestchen();
    // Until a row is clicked there is nothing the boxes could belong to.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(kurzwahl[i]->isEnabled()) << 21 + i;
        EXPECT_FALSE(baby[i]->isEnabled()) << 21 + i;
    }
    EXPECT_FALSE(Seite().KurzwahlSpeichern->isEnabled());

    ZeileAnklicken(QStringLiteral("305"));
    EXPECT_EQ(Seite().KWNummer->text(), QStringLiteral("305"));
    EXPECT_EQ(Seite().KWRufnummer->text(), QStringLiteral("0301")); // without the marks
    EXPECT_TRUE(Seite().WahlSperre->isChecked());
    EXPECT_EQ(Seite().KurzwahlRufRhytmus->currentText(), QStringLiteral("Standard"));
    // clang 14 cannot capture structured bindings by reference.
    const auto barrierteZeile = [&kurzwahl = kurzwahl, &baby = baby](const char* wann) {
        for (int i = 0; i < 8; ++i) {
            // Only the indexes 0 to 2, extensions 21 to 23, exist on this system.
            EXPECT_EQ(kurzwahl[i]->isEnabled(), i < 3) << wann << ' ' << 21 + i;
            EXPECT_FALSE(baby[i]->isEnabled()) << wann << ' ' << 21 + i; // barred number: no baby call
        }
    };
    barrierteZeile("after the click");
    EXPECT_TRUE(kurzwahl[0]->isChecked());
    EXPECT_FALSE(kurzwahl[1]->isChecked());
    EXPECT_TRUE(kurzwahl[2]->isChecked());
    // Barring disables the baby box but does not clear its tick, so the stored bit stays visible.
    EXPECT_TRUE(baby[1]->isChecked());

    // A later read of the configuration leaves the boxes as the selected row wants them.
    QTest::mouseClick(fenster->Form().LesenButton, Qt::LeftButton);
    // The click has started a real read which needs its answers. Three extensions again, since the
    // default of eight would free all speed-dial boxes.
    LesenBeantworten(3);
    ASSERT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
    barrierteZeile("after a re-read");

    // Lifting the bar frees the baby boxes too, again only for the extensions that exist.
    QTest::mouseClick(Seite().WahlSperre, Qt::LeftButton);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(baby[i]->isEnabled(), i < 3) << 21 + i;
    EXPECT_TRUE(Seite().KurzwahlSpeichern->isEnabled());
}

TEST_F(KurzwahlFenster, UnterFirmware200BleibtJedesEingabeelementGesperrt)
{
    // Firmware 1.95, just below the limit. The name from the ini file gives the list a row that
    // has something to edit.
    Starten(8, QStringLiteral("[Kurzwahlen]\n301=Oma Grün\n"), 95, 1);
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungKurzwahlNichtVerfuegbar, ArtFehler));
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzRuhe) << "nothing is read";

    ZeileAnklicken(QStringLiteral("301"));
    const auto [kurzwahl, baby] = Kaestchen();
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(kurzwahl[i]->isEnabled()) << 21 + i;
        EXPECT_FALSE(baby[i]->isEnabled()) << 21 + i;
    }
    // The list type is spelled out because the widgets are of different classes and a common
    // pointer type could not be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             Seite().WahlSperre, Seite().KurzwahlRufRhytmus, Seite().KurzwahlSpeichern, Seite().KWBezeichnung,
             Seite().KWRufnummer})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(Seite().KurzwahlSpeichern, Qt::LeftButton);
    EXPECT_TRUE(leitung->schreibvorgaenge().isEmpty());
}

TEST_F(KurzwahlFenster, SpeichernSendetDenEintragUndMerktSichDieRufnummer)
{
    Starten();
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    Beantworten();
    // The spy has to be listening before the click, as saving emits its signal while the click is
    // handled.
    QSignalSpy gespeichert(&fenster->Kurzwahlen(), &KurzwahlAnbindung::kurzwahlGespeichert);
    ZeileAnklicken(QStringLiteral("307"));
    Seite().KWBezeichnung->setText(QStringLiteral("Oma Grün"));
    Seite().KWRufnummer->setText(QStringLiteral("12345"));
    Seite().KurzwahlRufRhytmus->setCurrentIndex(Seite().KurzwahlRufRhytmus->findText(QStringLiteral("Standard")));
    // Removes the requests of the read, so that bytes() below holds the saved record and nothing
    // else.
    leitung->vergessen();
    QTest::mouseClick(Seite().KurzwahlSpeichern, Qt::LeftButton);

    // Taking the bytes after the first of each group of four gives 07 for the entry, 05 for the
    // number of digits and 12 34 5F for "12345", with F filling the odd half. Compared as spaced
    // hex so that a failure is readable.
    EXPECT_EQ(leitung->bytes().toHex(' '),
              QByteArray::fromHex("03CC0509" "03070512" "03345F00" "03000000" "81FF0000").toHex(' '));
    ASSERT_EQ(gespeichert.count(), 1);
    // The signal and the window's own lookups use the entry number 7; the ini file below uses the
    // code 307.
    EXPECT_EQ(gespeichert.first().at(0).toInt(), 7);
    EXPECT_EQ(fenster->Kurzwahlen().GespeicherteRufnummer(7), QStringLiteral("12345"));
    EXPECT_EQ(fenster->Kurzwahlen().Bezeichnung(7), QStringLiteral("Oma Grün"));
    EXPECT_FALSE(fenster->Fuehrung().Belegt());
    // A fresh settings object reads the file again, which shows that the name and number reached
    // the disk and not just the window's memory.
    const Einstellungen ini(heim.iniDatei());
    EXPECT_EQ(ini.KurzwahlName(307), QStringLiteral("Oma Grün"));
    EXPECT_EQ(ini.KurzwahlRufnummer(307), QStringLiteral("12345"));
    const QTreeWidgetItem* zeile = Liste().findItems(QStringLiteral("307"), Qt::MatchExactly).first();
    // No angle brackets: after saving, the device and the stored number agree.
    EXPECT_EQ(zeile->text(2), QStringLiteral("12345"));
    EXPECT_EQ(zeile->text(3), QString());
}

TEST_F(KurzwahlFenster, PdfUeberDasMenueWartetAufDieKurzwahlenUndHatZweiSeiten)
{
    Starten(3, QStringLiteral("[Kurzwahlen]\n301=Oma Grün\n"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    // Replaces the question for a file name with an immediate answer, so no dialog blocks the
    // test.
    fenster->Drucken().PdfDateiAbfrageSetzen([&pdf](auto antwort) { antwort(pdf); });
    QAction* alles = fenster->Drucken().DruckMenu().findChild<QAction*>(QStringLiteral("AllesPdf"));
    ASSERT_NE(alles, nullptr);
    // The speed dials have not been read yet. Printing has to start that read, lock the controls
    // and wait for it.
    alles->trigger();

    // Nothing is printed before the last entry has arrived.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(fenster->Form().LesenButton->isEnabled());
    // 0x03 sets baby call for 21 and 22, 0x05 speed dial for 21 and 23: the attributes looked for
    // on the second page.
    Beantworten({{1, {QStringLiteral("0301234"), 0x03, 0x05}}});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());

    // Needs pdfinfo, and pdftotext below, on the machine. If a tool cannot be started,
    // waitForFinished() returns false and the test fails.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString zweite = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(zweite.contains(QStringLiteral("Oma Grün")));
    EXPECT_TRUE(zweite.contains(QStringLiteral("Baby 21, 22 KW 21, 23")));
    EXPECT_TRUE(zweite.contains(QStringLiteral("WinQuarn - Version ") + ProgrammVersion));

    // Read once: a later print goes out at once, without asking the device again.
    leitung->vergessen();
    // The old file has to go first, or its mere existence would pass for a second print.
    QFile::remove(pdf);
    fenster->Drucken().DruckMenu().findChild<QAction*>(QStringLiteral("KurzwahlenPdf"))->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(leitung->schreibvorgaenge().isEmpty());
}

TEST_F(KurzwahlFenster, OhneDruckerEineRoteMeldungUndFreieSteuerelemente)
{
    // The error can only be provoked where no default printer is set up, so the test depends on
    // the machine and skips itself elsewhere.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    Starten();
    QMenu& menu = fenster->Drucken().DruckMenu();
    QTest::mouseClick(fenster->Seiten().Parametrierung().DruckenButton, Qt::LeftButton);
    // The click has to return with the menu still open; a menu that blocked until something was
    // chosen would hang the test here.
    EXPECT_TRUE(menu.isVisible());
    QStringList eintraege;
    for (const QAction* a : menu.actions())
        eintraege << a->text();
    // The empty string in third place is the separator, an action without text.
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Parametrierung"), QStringLiteral("Kurzwahlen"), QString(),
                                      QStringLiteral("Parametrierung und Kurzwahlen"),
                                      QStringLiteral("Als PDF speichern...")}));
    menu.hide();

    menu.findChild<QAction*>(QStringLiteral("ParametrierungsDruck"))->trigger();
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungDruckenFehler, ArtFehler, QStringLiteral("kein Drucker eingerichtet")));
    // A failed print must also give the controls back, not just a successful one.
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_TRUE(fenster->Seiten().Parametrierung().DruckenButton->isEnabled());
}

} // namespace
