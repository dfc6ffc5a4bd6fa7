/*
 * Runs saving, opening and loading of 1024-byte configuration files against an image in memory and
 * the pages that show it. The fixture gives the object under test callbacks that count, record
 * messages and report a running transfer, and replaces its file dialogs by a double that answers
 * at once, so a click runs through to its end inside the call. Tests of a refused load copy the
 * image bytes first and compare them afterwards. The extension rule is tested on its own, without
 * the fixture.
 */
#include "AnsichtFixture.h"
#include "TestUmgebung.h"
#include "resources/Meldungen.h"
#include "views/Farben.h"
#include "model/KonfigurationsDatei.h"
#include "views/KonfigurationsDateiAktionen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Answers from prepared names before the call returns. A name left null plays the user who cancels
// the dialog.
struct DialogAttrappe final : DateiDialoge
{
    void SpeichernUnter(QWidget*, const QString& v, const QObject*, Antwort antwort) override
    {
        vorschlag = v;
        antwort(speichernName);
    }
    void Oeffnen(QWidget*, const QObject*, Antwort antwort) override { antwort(oeffnenName); }
    // Text and detail are appended together, so the same index in both lists belongs to one error.
    void FehlerZeigen(QWidget*, const QString& text, const QString& detail) override
    {
        fehler << text;
        details << detail;
    }

    QString speichernName;
    QString oeffnenName;
    QString vorschlag;
    QStringList fehler;
    QStringList details;
};

// AnsichtFixture is a base and therefore complete before the members, so dateien can bind to its
// image and view in a member initializer.
class KonfigurationsDateiAktionenTest : public ::testing::Test, public AnsichtFixture
{
protected:
    void SetUp() override
    {
        abbild = Beispielanlage();
        // 321 is a mark: the loading test later expects exactly this count although its file
        // carries 999.
        abbild.EinheitenSetzen(1, 321);
        Anzeigen();
        auto eigene = std::make_unique<DialogAttrappe>();
        // The raw pointer must be taken before the move, which leaves eigene empty. From then on
        // dateien owns the double and dialoge only observes it.
        dialoge = eigene.get();
        dateien.DialogeSetzen(std::move(eigene));
    }

    QString Pfad(const QString& name) const { return heim.pfad() + QLatin1Char('/') + name; }

    void DateiSchreiben(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(Pfad(name));
        // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f
        // goes out of scope, so its content is complete for the load that follows.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QByteArray Abbildbytes() const
    {
        // The constructor copies the bytes, so a result taken before an action stays as it was
        // when the image changes later.
        return QByteArray(reinterpret_cast<const char*>(abbild.Daten().data()), 1024);
    }

    TestHeim heim;
    // This and the next two members are declared before dateien because its callbacks use them:
    // they are built earlier and destroyed later.
    int uebernommen = 0;
    bool uebertragungLaeuft = false;
    std::vector<std::pair<int, QString>> meldungen;
    // The message callback checks the kind itself, so a test only has to compare number and text.
    KonfigurationsDateien dateien{abbild, *ansicht,
                                   {[this] { ++uebernommen; },
                                    [this](int nummer, int art, const QString& text) {
                                        EXPECT_EQ(art, ArtFehler);
                                        meldungen.emplace_back(nummer, text);
                                    },
                                    [this] { return uebertragungLaeuft; }},
                                   &fenster};
    DialogAttrappe* dialoge = nullptr;
};

// Saves, changes one permission, then reopens the file: the value, the selection and the label
// colour must all return to the saved state.
TEST_F(KonfigurationsDateiAktionenTest, GespeicherteDateiBringtEineGeaenderteBerechtigungInSchwarzZurueck)
{
    dialoge->speichernName = Pfad(QStringLiteral("sicherung"));
    dateien.SpeichernClick();
    EXPECT_EQ(uebernommen, 1) << "pending edits reach the image before it is written";
    EXPECT_EQ(dialoge->vorschlag, VorgeschlagenerDateiname());
    ASSERT_TRUE(QFile::exists(Pfad(QStringLiteral("sicherung.qrn")))) << "the default extension is added";
    EXPECT_EQ(QFileInfo(Pfad(QStringLiteral("sicherung.qrn"))).size(), 1024);

    const std::uint8_t gespeichert = abbild.Berechtigung(1);
    // Picks a value that differs from the saved one in either case: a saved 4 becomes 0, anything
    // else becomes 4. Without a real change the reload would prove nothing.
    uiAnschluss.BerechtigungsAuswahl->setCurrentIndex(gespeichert == 4 ? 0 : 4);
    ansicht->AnschlussParameterUebernehmen();
    ASSERT_NE(abbild.Berechtigung(1), gespeichert);
    // Index 1 in the image is extension 21 on the page. Red must be seen first, or the black after
    // loading would say nothing.
    ASSERT_EQ(LabelFarbe(uiBerechtigungen.Berechtigung21), Rot);

    dialoge->oeffnenName = Pfad(QStringLiteral("sicherung.qrn"));
    dateien.OeffnenClick();
    EXPECT_EQ(abbild.Berechtigung(1), gespeichert);
    EXPECT_EQ(LabelFarbe(uiBerechtigungen.Berechtigung21), Schwarz);
    EXPECT_EQ(uiAnschluss.BerechtigungsAuswahl->currentIndex(), gespeichert);
    EXPECT_TRUE(meldungen.empty());
}

// Both names are still null here, so each click ends as a cancelled dialog: no file, no message,
// no error window.
TEST_F(KonfigurationsDateiAktionenTest, AbgebrocheneDialogeAendernNichts)
{
    const QByteArray vorher = Abbildbytes();
    dateien.SpeichernClick();
    dateien.OeffnenClick();
    EXPECT_EQ(Abbildbytes(), vorher);
    EXPECT_TRUE(QDir(heim.pfad()).entryList({QStringLiteral("*.qrn")}).isEmpty());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(dialoge->fehler.isEmpty());
}

TEST_F(KonfigurationsDateiAktionenTest, SpeicherfehlerErscheintAufDeutschMitDemSystemtextAlsDetail)
{
    // The directory "fehlt" is not created, so writing fails. The German ending is fixed, while of
    // the detail only its presence is checked.
    dialoge->speichernName = Pfad(QStringLiteral("fehlt/sicherung.qrn"));
    dateien.SpeichernClick();
    ASSERT_EQ(dialoge->fehler.size(), 1);
    EXPECT_TRUE(dialoge->fehler.first().endsWith(QStringLiteral("Das Verzeichnis ist nicht vorhanden.")))
        << qPrintable(dialoge->fehler.first());
    EXPECT_FALSE(dialoge->details.first().isEmpty()) << "the system's text stays available as a detail";
}

TEST_F(KonfigurationsDateiAktionenTest, LadenBehaeltDieGebuehreneinheitenUndNimmtDieErsten1024Bytes)
{
    KonfigurationsAbbild anderes = Beispielanlage();
    anderes.MSNSetzen(1, QStringLiteral("0815"));
    anderes.EinheitenSetzen(1, 999);
    const QByteArray bytes(reinterpret_cast<const char*>(anderes.Daten().data()), 1024);
    // Makes 1024 + 976 = 2000 bytes. The tail of 0xAB must not stop the load.
    DateiSchreiben(QStringLiteral("lang.qrn"), bytes + QByteArray(976, '\xAB'));

    EXPECT_TRUE(dateien.KonfigurationLaden(Pfad(QStringLiteral("lang.qrn"))));
    EXPECT_EQ(abbild.MSN(1), QStringLiteral("0815"));
    EXPECT_EQ(uiKonfiguration.MSN0->text(), QStringLiteral("0815"));
    EXPECT_EQ(abbild.Einheiten(1), 321) << "the counters stay those in memory";
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(KonfigurationsDateiAktionenTest, KurzeOderFehlendeDateiGibtMeldung32UndAendertNichts)
{
    // One byte short of the required 1024. A file that does not exist must give the same message,
    // with its path as the text.
    DateiSchreiben(QStringLiteral("kurz.qrn"), QByteArray(1023, '\x01'));
    const QByteArray vorher = Abbildbytes();
    const QString msn = uiKonfiguration.MSN0->text();
    for (const QString& name : {Pfad(QStringLiteral("kurz.qrn")), Pfad(QStringLiteral("gibtsnicht.qrn"))}) {
        // Cleared per file so that the count of one below holds for each of them.
        meldungen.clear();
        EXPECT_FALSE(dateien.KonfigurationLaden(name));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], std::make_pair(MeldungDateiOeffnenFehler, name));
        EXPECT_EQ(Abbildbytes(), vorher);
        EXPECT_EQ(uiKonfiguration.MSN0->text(), msn);
    }
}

// Neither the image nor a page shows anything of a refused file.
TEST_F(KonfigurationsDateiAktionenTest, AbgelehnteDateiAendertWederAbbildNochSeiten)
{
    // Sets the device the file is compared with: 200 appears as firmware 2.00 in the expected
    // text, just as the file's 194 appears as 1.94.
    abbild.GeleseneAnlageSetzen({200, 8});
    KonfigurationsAbbild falsch = Beispielanlage();
    falsch.MSNSetzen(1, QStringLiteral("0815"));
    // 5 is one above the highest permission allowed, and index 2 is reported as extension 22.
    falsch.BerechtigungSetzen(2, 5);
    DateiSchreiben(QStringLiteral("falsch.qrn"), QByteArray(reinterpret_cast<const char*>(falsch.Daten().data()), 1024));
    KonfigurationsAbbild fremd = Beispielanlage(3, 194);
    fremd.MSNSetzen(1, QStringLiteral("0815"));
    DateiSchreiben(QStringLiteral("fremd.qrn"), QByteArray(reinterpret_cast<const char*>(fremd.Daten().data()), 1024));

    const QByteArray vorher = Abbildbytes();
    const QString msn = uiKonfiguration.MSN0->text();
    // Each case names the extent of the check: Datei is enough to refuse bad content, Anlage also
    // compares the file with the device.
    const struct
    {
        QString datei;
        KonfigurationsDateien::Pruefung pruefung;
        QString text;
    } faelle[] = {
        {Pfad(QStringLiteral("falsch.qrn")), KonfigurationsDateien::Pruefung::Datei,
         Pfad(QStringLiteral("falsch.qrn")) + QStringLiteral(" ist keine Konfiguration, die die Anlage annimmt: "
                                                             "Berechtigung Anschluß 22 ist 5, erlaubt sind 0 bis 4")},
        {Pfad(QStringLiteral("fremd.qrn")), KonfigurationsDateien::Pruefung::Anlage,
         QStringLiteral("Die Datei ist für eine Quarn 2610 mit Firmware 1.94, die Anlage ist eine Quarn 2620 mit "
                        "Firmware 2.00")},
    };
    for (const auto& fall : faelle) {
        meldungen.clear();
        EXPECT_FALSE(dateien.KonfigurationLaden(fall.datei, fall.pruefung));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], std::make_pair(MeldungKonfigurationAbgelehnt, fall.text));
        EXPECT_EQ(Abbildbytes(), vorher);
        EXPECT_EQ(abbild.FirmwareNummer(), 200);
        EXPECT_EQ(uiKonfiguration.MSN0->text(), msn);
    }
    // Only what is sent at once must fit the device; looking at another one's file is fine.
    EXPECT_TRUE(dateien.KonfigurationLaden(Pfad(QStringLiteral("fremd.qrn"))));
    EXPECT_EQ(uiKonfiguration.MSN0->text(), QStringLiteral("0815"));
}

TEST_F(KonfigurationsDateiAktionenTest, DateiVonFirmware194SchaltetAufKurzeSaetze)
{
    // Makes sure the length of 24 below comes from the loaded file and was not there before.
    ASSERT_EQ(abbild.SatzLaenge(), 27);
    const KonfigurationsAbbild alt = Beispielanlage(8, 194);
    DateiSchreiben(QStringLiteral("alt.qrn"), QByteArray(reinterpret_cast<const char*>(alt.Daten().data()), 1024));
    ASSERT_TRUE(dateien.KonfigurationLaden(Pfad(QStringLiteral("alt.qrn"))));
    EXPECT_EQ(abbild.SatzLaenge(), 24);
    EXPECT_EQ(abbild.FirmwareNummer(), 194);
    EXPECT_EQ(uiKonfiguration.RhytmusMSN0->text(), QStringLiteral("n.v."));
}

TEST_F(KonfigurationsDateiAktionenTest, KeinLadenWaehrendEineUebertragungLaeuft)
{
    // The file has the full length, so it is not refused for being short. The refusal during a
    // transfer is silent, unlike that of a bad file.
    DateiSchreiben(QStringLiteral("gut.qrn"), QByteArray(1024, '\0'));
    const QByteArray vorher = Abbildbytes();
    uebertragungLaeuft = true;
    EXPECT_FALSE(dateien.KonfigurationLaden(Pfad(QStringLiteral("gut.qrn"))));
    EXPECT_EQ(Abbildbytes(), vorher);
    EXPECT_TRUE(meldungen.empty());
}

TEST(KonfigurationsDateiEndung, NurAngehaengtWennSieFehlt)
{
    // The extension is recognised in either case, a dot in a directory name does not count as one,
    // and an empty name stays empty instead of becoming ".qrn".
    EXPECT_EQ(KonfigurationsDateien::MitEndung(QStringLiteral("/a/b")), QStringLiteral("/a/b.qrn"));
    EXPECT_EQ(KonfigurationsDateien::MitEndung(QStringLiteral("/a/b.QRN")), QStringLiteral("/a/b.QRN"));
    EXPECT_EQ(KonfigurationsDateien::MitEndung(QStringLiteral("/a.d/b")), QStringLiteral("/a.d/b.qrn"));
    EXPECT_EQ(KonfigurationsDateien::MitEndung(QString()), QString());
}

} // namespace
