#include "FensterFixture.h"
#include "../charges/BeispielProtokoll.h"
#include "app/AuswertungsDialog.h"
#include "app/DruckAnbindung.h"
#include "app/HauptFenster.h"
#include "app/PdfDateiDialog.h"
#include "app/StatusZeile.h"
#include "views/Seiten.h"
#include "ui_AuswertungsDialog.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabVerbindungen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The real window on an in-memory line after one read; its print jobs go into a PDF file.
class DruckFenster : public FensterFixture
{
protected:
    void SetUp() override
    {
        heim.schreibeIni(IniText());
        Bauen();
        Oeffnen();
        Lesen();
        fenster->Drucken().PdfDateiAbfrageSetzen([this](auto antwort) { antwort(pdf); });
    }

    // The configuration page as the menu prints it, as text.
    QString KonfigurationDrucken()
    {
        QFile::remove(pdf);
        QAction* aktion = fenster->Drucken().DruckMenu().findChild<QAction*>(QStringLiteral("ParametrierungsPdf"));
        EXPECT_NE(aktion, nullptr);
        if (!aktion)
            return {};
        aktion->trigger();
        EXPECT_TRUE(QFile::exists(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    QLabel* Beschriftung(Hauptseite seite, const QString& name) const
    {
        return fenster->Seiten().Seite(seite).findChild<QLabel*>(name);
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("konfiguration.pdf"));
};

// A link planted by another user in a shared sticky directory is not followed: the file
// it points at stays as it was, and the status line says why.
TEST_F(DruckFenster, PdfNichtDurchDieVerknuepfungEinesFremdenImStickyVerzeichnis)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can make a link owned by a second user";
    const QString geteilt = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(geteilt));
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 01777), 0);
    const QString opfer = dir.filePath(QStringLiteral("opfer"));
    {
        QFile f(opfer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    pdf = geteilt + QStringLiteral("/konfiguration.pdf");
    ASSERT_TRUE(QFile::link(opfer, pdf));
    ASSERT_EQ(::lchown(QFile::encodeName(pdf).constData(), 65534, 65534), 0);
    QAction* aktion = fenster->Drucken().DruckMenu().findChild<QAction*>(QStringLiteral("ParametrierungsPdf"));
    ASSERT_NE(aktion, nullptr);
    aktion->trigger();
    QFile f(opfer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_TRUE(fenster->Statuszeile().PanelText(0).contains(QStringLiteral("die Verknüpfung gehört einem anderen Benutzer")))
        << fenster->Statuszeile().PanelText(0).toStdString();
}

// Every value of the report comes from its label on the overview pages; a wrong name would
// print a blank.
TEST_F(DruckFenster, KonfigurationsseiteDrucktJedeBeschriftungDerUebersicht)
{
    QStringList namen[5];
    QStringList& konfiguration = namen[0];
    konfiguration << QStringLiteral("Protokoll") << QStringLiteral("Anschlussart") << QStringLiteral("S0Extern")
                  << QStringLiteral("S0Intern") << QStringLiteral("abSchnittstellen") << QStringLiteral("Firmware")
                  << QStringLiteral("MusicOnHold") << QStringLiteral("MessageOnHold");
    for (int m = 0; m < 10; ++m)
        konfiguration << QStringLiteral("MSN%1").arg(m) << QStringLiteral("RhytmusMSN%1").arg(m);
    for (int k = 21; k <= 28; ++k) {
        namen[1] << QStringLiteral("Bezeichnung%1a").arg(k) << QStringLiteral("Rufumleitung%1").arg(k);
        namen[2] << QStringLiteral("Berechtigung%1").arg(k) << QStringLiteral("Dienst%1").arg(k);
        namen[3] << QStringLiteral("Einheiten%1").arg(k) << QStringLiteral("Kosten%1").arg(k);
    }
    namen[3] << QStringLiteral("EinheitenSumme") << QStringLiteral("KostenSumme");
    const Hauptseite seiten[] = {Hauptseite::Konfiguration, Hauptseite::Zuordnung, Hauptseite::Berechtigungen,
                                 Hauptseite::Gebuehren};

    QStringList marken;
    for (int s = 0; s < 4; ++s) {
        for (const QString& name : namen[s]) {
            QLabel* label = Beschriftung(seiten[s], name);
            ASSERT_NE(label, nullptr) << name.toStdString();
            const QString marke = QStringLiteral("x%1").arg(marken.size(), 3, 10, QLatin1Char('0'));
            label->setText(marke);
            marken << marke;
        }
    }
    // The MSN selected in the editor is printed as the editor holds it.
    fenster->Seiten().GrundParameter().TelefonNummer->setText(
        Beschriftung(Hauptseite::Konfiguration, QStringLiteral("MSN0"))->text());
    const QString text = KonfigurationDrucken();
    for (qsizetype i = 0; i < marken.size(); ++i)
        EXPECT_TRUE(text.contains(marken[i])) << marken[i].toStdString();
}

// An MSN typed on "Grund-Parameter" and left there for another sub-page is printed, as
// "Konfigurieren" would send it.
TEST_F(DruckFenster, OffeneEingabeEinerAnderenUnterseiteKommtInDenDruck)
{
    HauptSeiten& seiten = fenster->Seiten();
    seiten.ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::GrundParameter));
    seiten.GrundParameter().MSNAuswahl->setCurrentIndex(1);
    seiten.GrundParameter().TelefonNummer->setText(QStringLiteral("0307654321"));
    seiten.ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::Zeitsteuerung));
    EXPECT_TRUE(KonfigurationDrucken().contains(QStringLiteral("0307654321")));
    EXPECT_EQ(Beschriftung(Hauptseite::Konfiguration, QStringLiteral("MSN1"))->text(), QStringLiteral("0307654321"));
}

// The save dialog of "Als PDF speichern": a name typed without an extension gets ".pdf" and
// a file of that name is never replaced without a question.
class PdfDialog : public ::testing::Test
{
protected:
    // Types the name into the dialog and accepts it. A question that comes up is answered
    // with antwort and its text kept.
    void Eingeben(const QString& name, QMessageBox::StandardButton antwort)
    {
        // A new dialog each time, as each "Als PDF speichern" opens one.
        dialog = PdfDateiDialog(eltern);
        dialog->setDirectory(dir.path());
        dialog->open();
        auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(feld, nullptr);
        feld->setText(name);
        QTimer::singleShot(0, [this, antwort] {
            if (auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                fragen << frage->text();
                frage->button(antwort)->click();
            }
        });
        // As the button would: the dialog's own accept, which checks the name.
        QMetaObject::invokeMethod(dialog.get(), "accept");
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QWidget eltern;
    std::unique_ptr<QFileDialog> dialog;
    QStringList fragen;
};

TEST_F(PdfDialog, NameOhneEndungBekommtPdfUndVorhandeneDateiWirdErfragt)
{
    QFile vorhanden(dir.filePath(QStringLiteral("x.pdf")));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.close();

    Eingeben(QStringLiteral("x"), QMessageBox::No);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen.front().contains(QStringLiteral("x.pdf")));
    EXPECT_NE(dialog->result(), QDialog::Accepted) << "not replaced when the answer is no";

    Eingeben(QStringLiteral("y"), QMessageBox::No);
    EXPECT_EQ(fragen.size(), 1) << "a new file is not asked about";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("y.pdf"))});
}

// "Auswertung..." on the connections page opens the report over the call log the
// connections are written to, the one in the program directory.
TEST_F(DruckFenster, AuswertungLiestDasAnrufprotokollDesProgrammverzeichnisses)
{
    ASSERT_TRUE(BeispielProtokollSchreiben(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log")));
    // The dialog opens beside the window, which goes on meanwhile, and is freed once closed.
    fenster->Seiten().Verbindungen().AuswertungButton->click();
    auto* dialog = fenster->findChild<AuswertungsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->Form().VonDatum->setDate(QDate(2026, 11, 1));
    dialog->Form().BisDatum->setDate(QDate(2026, 11, 30));
    const QTableWidget& tabelle = *dialog->Form().NebenstellenTabelle;
    const int letzte = tabelle.rowCount() - 1;
    QString summe;
    if (letzte >= 0)
        summe = tabelle.item(letzte, 0)->text() + u' ' + tabelle.item(letzte, 2)->text() + u' '
                + tabelle.item(letzte, 4)->text();
    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([this] { return fenster->findChild<AuswertungsDialog*>() == nullptr; }, 2000));
    EXPECT_TRUE(summe.startsWith(QStringLiteral("Summe 6 2"))) << summe.toStdString();
}

} // namespace
