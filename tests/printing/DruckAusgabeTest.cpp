/*
 * Prints a sample job into a PDF in a temporary directory and checks the file from outside with
 * the tools pdfinfo and pdftotext. Each test builds its job with Auftrag, sends it through
 * Drucken, then asks Seiten, SeitenText or PdfInfo what reached the file. They all work on the one
 * path that Pdf names, so a second print within a test replaces the first.
 */
#include "printing/drucker/DruckAusgabe.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

DruckAuftrag Auftrag(DruckModus modus, int firmware)
{
    DruckAuftrag a;
    a.Modus = modus;
    a.Version = QStringLiteral("4.24");
    a.Zeitpunkt = QDateTime(QDate(2024, 3, 5), QTime(7, 9));
    a.FirmwareNummer = firmware;
    a.AnzahlAnschluesse = 3;
    a.Konfiguration.Protokoll = QStringLiteral("DSS1");
    a.Konfiguration.Anschlussart = QStringLiteral("Mehrgeräteanschluß");
    a.Konfiguration.Anschluesse.resize(3);
    a.Konfiguration.Anschluesse[0].Bezeichnung = QStringLiteral("Küche");
    for (int n = 1; n <= 60; ++n)
        a.Kurzwahlen.push_back({QString::number(300 + n), {}, {}, 0});
    a.Kurzwahlen[0].Bezeichnung = QStringLiteral("Oma Grün");
    a.Kurzwahlen[0].Rufnummer = QStringLiteral("0301234");
    // The top byte 0x03 sets bits 0 and 1, the next byte 0x05 sets bits 0 and 2. The first test
    // expects "Baby 21, 22 KW 21, 23" from this, so bit n of either byte stands for extension 21 +
    // n.
    a.Kurzwahlen[0].Attribute = 0x03'05'00'00;
    return a;
}

class DruckAusgabeTest : public ::testing::Test
{
protected:
    QString Pdf() const { return dir.filePath(QStringLiteral("bericht.pdf")); }

    bool Drucken(const DruckAuftrag& auftrag)
    {
        // The writer lives only until Drucken returns, so the file is complete before a tool opens
        // it.
        QPdfWriter pdf(Pdf());
        return DruckAusgeben(pdf, auftrag);
    }

    static QString Ausfuehren(const QString& programm, const QStringList& argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        // The result is not looked at: a tool that fails to start or runs past 30 seconds shows up
        // as empty or partial output, and the expectations on that text then fail.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    int Seiten() const
    {
        const QString info = Ausfuehren(QStringLiteral("pdfinfo"), {Pdf()});
        for (const QString& zeile : info.split(u'\n')) {
            if (zeile.startsWith(QStringLiteral("Pages:")))
                return zeile.mid(6).trimmed().toInt();
        }
        // No page count is ever -1, so a missing or unreadable PDF fails the comparison in the
        // test.
        return -1;
    }
    QString SeitenText(int seite) const
    {
        const QString s = QString::number(seite);
        return Ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-f"), s, QStringLiteral("-l"), s, Pdf(),
                                                        QStringLiteral("-")});
    }
    QString PdfInfo() const
    {
        return Ausfuehren(QStringLiteral("pdfinfo"), {Pdf()});
    }

    QTemporaryDir dir;
};

TEST_F(DruckAusgabeTest, ParametrierungUndKurzwahlenSindZweiSeitenEinesAuftrags)
{
    ASSERT_TRUE(Drucken(Auftrag(DruckModus::Alles, 200)));
    ASSERT_EQ(Seiten(), 2);
    const QString erste = SeitenText(1);
    EXPECT_TRUE(erste.contains(QStringLiteral("Mehrgeräteanschluß")));
    EXPECT_TRUE(erste.contains(QStringLiteral("Küche")));
    EXPECT_FALSE(erste.contains(QStringLiteral("Oma Grün")));
    const QString zweite = SeitenText(2);
    EXPECT_TRUE(zweite.contains(QStringLiteral("Oma Grün")));
    EXPECT_TRUE(zweite.contains(QStringLiteral("Baby 21, 22 KW 21, 23")));
    EXPECT_TRUE(zweite.contains(QStringLiteral("WinQuarn - Version 4.24")));
    EXPECT_TRUE(PdfInfo().contains(QStringLiteral("Quarn - Konfiguration")));
}

TEST_F(DruckAusgabeTest, KurzwahlenAlleinEineSeiteUndUnterFirmware200Keine)
{
    ASSERT_TRUE(Drucken(Auftrag(DruckModus::Kurzwahlen, 200)));
    EXPECT_EQ(Seiten(), 1);
    EXPECT_TRUE(SeitenText(1).contains(QStringLiteral("Oma Grün")));

    // One below the limit of 200, the same job loses its speed dial page although everything was
    // asked for.
    ASSERT_TRUE(Drucken(Auftrag(DruckModus::Alles, 199)));
    EXPECT_EQ(Seiten(), 1);
    EXPECT_TRUE(SeitenText(1).contains(QStringLiteral("Küche")));
    EXPECT_FALSE(SeitenText(1).contains(QStringLiteral("Oma Grün")));
}

TEST_F(DruckAusgabeTest, SeiteIstQuer)
{
    ASSERT_TRUE(Drucken(Auftrag(DruckModus::Parametrierung, 200)));
    const QString info = PdfInfo();
    const auto beginn = info.indexOf(QStringLiteral("Page size:"));
    ASSERT_GE(beginn, 0);
    // "Page size:" is ten characters long. A rest such as "842 x 595 pts" splits into width, "x"
    // and height, so the sides are at 0 and 2.
    const QStringList masse = info.mid(beginn + 10).trimmed().split(u' ');
    ASSERT_GE(masse.size(), 3);
    EXPECT_GT(masse[0].toDouble(), masse[2].toDouble());
}

TEST_F(DruckAusgabeTest, NichtSchreibbaresZielIstEinFehlschlag)
{
    QPdfWriter pdf(dir.filePath(QStringLiteral("fehlt/bericht.pdf")));
    EXPECT_FALSE(DruckAusgeben(pdf, Auftrag(DruckModus::Alles, 200)));
}

} // namespace
