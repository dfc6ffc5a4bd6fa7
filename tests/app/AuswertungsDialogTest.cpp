/*
 * Checks the call report dialog from end to end: a fixture writes a settings file and a sample
 * call log, builds the dialog over them, and the tests click its widgets and read its tables, hint
 * text and saved files. File and printer choices go through callbacks that answer at once, so no
 * test waits for a user. Saved PDFs are inspected with the command line tools pdfinfo and
 * pdftotext, which the machine must have. Log and settings have to exist before the dialog is
 * built.
 */
#include "../charges/BeispielProtokoll.h"
#include "ProgrammLauf.h"
#include "TestUmgebung.h"
#include "app/AuswertungsDialog.h"
#include "ui_AuswertungsDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString Ausfuehren(const QString& programm, const QStringList& argumente)
{
    // Just the output is used; a tool that printed nothing shows up as a failed comparison in the
    // caller.
    return QString::fromUtf8(ProgrammAusfuehren(programm, argumente).ausgabe);
}

// Finds a row by the text in its first column, so the checks do not depend on row order. The first
// match wins, and an empty list means there is no such row.
QStringList Zeile(const QTableWidget& tabelle, const QString& erste)
{
    for (int z = 0; z < tabelle.rowCount(); ++z) {
        if (tabelle.item(z, 0) && tabelle.item(z, 0)->text() == erste) {
            QStringList texte;
            for (int s = 0; s < tabelle.columnCount(); ++s)
                texte << tabelle.item(z, s)->text();
            return texte;
        }
    }
    return {};
}

// The dialog over the hand-computed month of calls, the designations and rules from the
// settings file, the month of 20 November 2026.
class AuswertungsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the dialog exists, because a default-constructed QLocale takes the default of
        // that moment; the expected texts need the decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        heim.schreibeIni(QStringLiteral("[Bezeichnungen]\n21=Empfang\n23=Zimmer Grün\n"
                                        "[Zielarten]\n0170=Fern\n[Warnungen]\nNachts=22:00-06:00\n"));
        // The tests read the tables without calling Auswerten first, so the log must be in place
        // here. A failed assertion in SetUp also keeps the test body from running with a null
        // dialog.
        ASSERT_TRUE(BeispielProtokollSchreiben(Protokoll()));
        dialog = std::make_unique<AuswertungsDialog>(
            AuswertungsDialog::Teile{Protokoll(), heim.iniDatei(), QStringLiteral("4.24"), true, QDate(2026, 11, 20)});
        // The path is handed to antwort instead of being returned. Csv leaves the switch for the
        // call below it, so each kind is answered exactly once.
        dialog->DateiAbfrageSetzen([this](AuswertungsDialog::Dateiart art, auto antwort) {
            switch (art) {
            case AuswertungsDialog::Dateiart::Pdf:
                return antwort(dir.filePath(QStringLiteral("bericht.pdf")));
            case AuswertungsDialog::Dateiart::Xlsx:
                return antwort(dir.filePath(QStringLiteral("bericht.xlsx")));
            case AuswertungsDialog::Dateiart::Csv:
                break;
            }
            antwort(dir.filePath(QStringLiteral("bericht.csv")));
        });
    }
    // The default locale holds for the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString Protokoll() const { return heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"); }
    const Ui::AuswertungsDialog& Form() const { return dialog->Form(); }

    // Members are destroyed in reverse order: the dialog goes first, while the directories its
    // callback and paths refer to still exist.
    TestHeim heim;
    QTemporaryDir dir;
    std::unique_ptr<AuswertungsDialog> dialog;
};

TEST_F(AuswertungsDialogTest, ZeigtDieSummenDesMonatsUndFolgtDerAuswahl)
{
    EXPECT_EQ(Form().VonDatum->date(), QDate(2026, 11, 1));
    EXPECT_EQ(Form().BisDatum->date(), QDate(2026, 11, 30));
    EXPECT_EQ(Form().Nebenstelle23->text(), QStringLiteral("23 Zimmer Grün"));
    // The settings name 21 and 23 only, so 22 shows its bare number.
    EXPECT_EQ(Form().Nebenstelle22->text(), QStringLiteral("22"));

    const QTableWidget& nebenstellen = *Form().NebenstellenTabelle;
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("21")),
              (QStringList{"21", "Empfang", "2", "14", "1,68", "14:00"}));
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("23")),
              (QStringList{"23", "Zimmer Grün", "2", "4", "0,48", "3:23"}));
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("25")), (QStringList{"25", "", "2", "0", "0,00", "0:30"}));
    // The sum of the rows above: 14 + 4 + 0 = 18 units, at 0,12 each 2,16, and 14:00 + 3:23 + 0:30
    // = 17:53.
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("Summe")), (QStringList{"Summe", "", "6", "18", "2,16", "17:53"}));

    // 0170 made long-distance by the settings; the rules' night range marks three calls.
    const QTableWidget& zielarten = *Form().ZielartenTabelle;
    EXPECT_EQ(Zeile(zielarten, QStringLiteral("Fern")), (QStringList{"Fern", "3", "8", "0,96", "7:23"}));
    // A kind without calls keeps its row with zeros, unlike an extension that is unchecked.
    EXPECT_EQ(Zeile(zielarten, QStringLiteral("Mobil")), (QStringList{"Mobil", "0", "0", "0,00", "0:00"}));
    EXPECT_EQ(Zeile(zielarten, QStringLiteral("Sonder")), (QStringList{"Sonder", "1", "10", "1,20", "10:00"}));
    EXPECT_TRUE(Form().Hinweis->text().contains(QStringLiteral("Auffällige Anrufe: 5")));
    EXPECT_TRUE(Form().Hinweis->text().contains(QStringLiteral("übersprungene Zeilen im Anrufprotokoll: 1")));

    Form().Nebenstelle21->setChecked(false);
    EXPECT_TRUE(Zeile(nebenstellen, QStringLiteral("21")).isEmpty());
    // What is left without 21: 6 - 2 calls, 18 - 14 units, 2,16 - 1,68 and 17:53 - 14:00.
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("Summe")), (QStringList{"Summe", "", "4", "4", "0,48", "3:53"}));

    // The last day of October as the period: the record one second before November.
    Form().VonDatum->setDate(QDate(2026, 10, 31));
    // The start was moved back first, so the period never ends before it begins. 21 is still
    // unchecked, so the one call found belongs to another extension.
    Form().BisDatum->setDate(QDate(2026, 10, 31));
    EXPECT_EQ(Zeile(nebenstellen, QStringLiteral("Summe")), (QStringList{"Summe", "", "1", "2", "0,24", "1:40"}));
}

// With the statistics file beside the log, the units the device counted that no call
// carries, per extension.
TEST_F(AuswertungsDialogTest, NenntDieEinheitenOhneAnruf)
{
    EXPECT_FALSE(Form().Hinweis->text().contains(QStringLiteral("nicht zugeordnet"))) << "no statistics file";
    ASSERT_TRUE(BeispielStatistikSchreiben(heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat")));
    // Unchecking a box evaluates again, which is what picks up the statistics file written just
    // before.
    Form().Nebenstelle22->setChecked(false);
    EXPECT_TRUE(Form().Hinweis->text().endsWith(QStringLiteral("\nEinheiten nicht zugeordnet: NSt. 21: 2")))
        << Form().Hinweis->text().toStdString();
}

TEST_F(AuswertungsDialogTest, SchreibtCsvPdfUndAusdruck)
{
    Form().CsvButton->click();
    QFile csv(dir.filePath(QStringLiteral("bericht.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(text.contains("2,16"));

    Form().PdfButton->click();
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    // The totals and a page for each of the eight chosen extensions.
    EXPECT_TRUE(Ausfuehren(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+9\\n"))));
    // "-l 1" stops after the first page and "-" writes to standard output, so the total must stand
    // on page one.
    const QString seite1 = Ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(seite1.contains(QStringLiteral("Zimmer Grün")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("2,16")));

    // "Als Tabelle speichern...": a workbook (a zip container) with the same calls.
    Form().TabelleButton->click();
    QFile mappe(dir.filePath(QStringLiteral("bericht.xlsx")));
    ASSERT_TRUE(mappe.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mappe.read(4) == QByteArray("PK\x03\x04", 4));
    EXPECT_TRUE(Form().Hinweis->text().startsWith(QStringLiteral("Gespeichert in")));

    const QString druck = dir.filePath(QStringLiteral("druck.pdf"));
    // Printing into a PDF file needs no printer and lets the pages be counted. druck is captured
    // by reference, so the callback may run only within this test.
    dialog->DruckerWahlSetzen([&druck](QPrinter& drucker, auto antwort) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(druck);
        antwort(true);
    });
    Form().Nebenstelle21->setChecked(false);
    Form().DruckenButton->click();
    // One page fewer than before: the totals and the seven extensions still checked.
    EXPECT_TRUE(Ausfuehren(QStringLiteral("pdfinfo"), {druck}).contains(QRegularExpression(QStringLiteral("Pages:\\s+8\\n"))));
}

TEST_F(AuswertungsDialogTest, OhneProtokollOderAuswahlLaesstSichNichtsSpeichern)
{
    ASSERT_TRUE(QFile::remove(Protokoll()));
    // The dialog has already read the log, so its removal shows only after a new evaluation.
    dialog->Auswerten();
    EXPECT_TRUE(Form().Hinweis->text().contains(QStringLiteral("kann nicht gelesen werden")));
    // The figures from the earlier reading must not stay behind beside the error.
    EXPECT_EQ(Form().NebenstellenTabelle->rowCount(), 0);
    EXPECT_FALSE(Form().PdfButton->isEnabled());

    // With the log back, the empty selection is the only reason left for refusing to save.
    ASSERT_TRUE(BeispielProtokollSchreiben(Protokoll()));
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        box->setChecked(false);
    EXPECT_EQ(Form().Hinweis->text(), QStringLiteral("Keine Nebenstelle gewählt"));
    EXPECT_FALSE(Form().CsvButton->isEnabled());
}

} // namespace
