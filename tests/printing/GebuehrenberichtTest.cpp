/*
 * Prints call charge statements into real PDF files and checks them by reading the pages back with
 * the command line tools pdfinfo and pdftotext. A call log is written to disk, BerichtLesen turns
 * it into a Bericht, and GebuehrenberichtAusgeben draws that on a QPdfWriter as the
 * GebuehrenberichtAuftrag asks. The writer must be gone before the file is read. The fixture then
 * yields page counts, page texts and word positions, so the checks see what stands on the paper,
 * not the inner state of the report. The expected sums follow from the calls made up here.
 */
#include "ProgrammLauf.h"
#include "charges/Verbindungstexte.h"
#include "printing/Gebuehrenbericht.h"

#include <QFile>

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Decodes the output as UTF-8, which pdftotext writes unless told otherwise; the umlauts in the
// expected texts depend on it. Only the output is passed on, so a tool that yields nothing shows
// up as a missing page or text in the checks.
QString Ausfuehren(const QString& programm, const QStringList& argumente)
{
    return QString::fromUtf8(ProgrammAusfuehren(programm, argumente).ausgabe);
}

// Extension 21 with more calls than a page holds, 23 with two, 27 chosen without calls;
// the log written as the program writes it.
Bericht Beispiel()
{
    // A fixed locale keeps the written log independent of the settings of the machine the test
    // runs on.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QByteArray log;
    // Thirty calls a minute apart, each of 1 unit, 0,12 and 60 seconds: 30 units, 3,60 and 30:00
    // in all. The line break stands before each entry, not after it, so the log begins with an
    // empty line, which must not be counted as skipped.
    for (int i = 0; i < 30; ++i)
        log += "\r\n"
               + (ProtokollBeginn(QDateTime(QDate(2026, 11, 2), QTime(8, 0).addSecs(i * 60)), 21,
                                  QStringLiteral("0891%1").arg(i), {})
                  + ProtokollAbschluss({1, 0.12, 60}, deutsch))
                     .toLatin1();
    // 754 seconds are 12:34. With the thirty calls above this makes 40 units, 4,85 and 42:34 in
    // the totals.
    log += "\r\n"
           + (ProtokollBeginn(QDateTime(QDate(2026, 11, 3), QTime(9, 15, 2)), 23, QStringLiteral("0900123456"),
                              QStringLiteral("Müller"))
              + ProtokollAbschluss({10, 1.25, 754}, deutsch))
                 .toLatin1();
    // A beginning without its ProtokollAbschluss: a call with no units, cost or duration. It still
    // counts, so 23 has two calls but only 10 units, and the totals show 32 calls.
    log += "\r\n" + ProtokollBeginn(QDateTime(QDate(2026, 11, 4), QTime(10, 0)), 23, QStringLiteral("0301234"), {}).toLatin1();
    log += "\r\nkaputt\r\nkaputt";

    QTemporaryDir dir;
    QFile datei(dir.filePath(QStringLiteral("winquarn.log")));
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(log) == log.size());
    // Closing flushes what QFile still buffers before BerichtLesen gets the file by its name.
    datei.close();
    // The directory vanishes when this function returns, so the Bericht must hold all it needs by
    // then. If reading fails, an empty one takes its place and the checks of the test fail instead
    // of an access here.
    return BerichtLesen(datei.fileName(), {QDate(2026, 11, 1), QDate(2026, 11, 30), {21, 23, 27}, true}, Zielarten(),
                        Warnregeln())
        .value_or(Bericht{});
}

// Every test runs on its own fixture object and so in its own directory, which is deleted with it.
// The reading methods all look at the one file named by Pdf(), which the test must have written
// first.
class GebuehrenberichtTest : public ::testing::Test
{
protected:
    QString Pdf() const { return dir.filePath(QStringLiteral("bericht.pdf")); }

    // Looks for a line such as "Pages: 5" and cuts off the six characters of its label. Without
    // such a line the result is -1, which no expected count can equal.
    int Seiten() const
    {
        for (const QString& zeile : Ausfuehren(QStringLiteral("pdfinfo"), {Pdf()}).split(u'\n')) {
            if (zeile.startsWith(QStringLiteral("Pages:")))
                return zeile.mid(6).trimmed().toInt();
        }
        return -1;
    }

    // The number counts from 1 through the whole PDF, not within a section. Given as both first
    // and last page it limits the tool to that page, and the final "-" sends the text to standard
    // output.
    QString SeitenText(int seite) const
    {
        const QString s = QString::number(seite);
        // -layout keeps each printed line together, so that a row reads as one line.
        return Ausfuehren(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), QStringLiteral("-f"), s, QStringLiteral("-l"), s, Pdf(),
                           QStringLiteral("-")});
    }

    // Both edges are distances from the left side of the page, so words of one page can be
    // compared directly.
    struct Wort
    {
        QString text;
        double links = 0;
        double rechts = 0;
    };

    // The words of a page where they stand, as pdftotext -bbox finds them; a text cut by
    // its cell's clip still stands there whole, but reaches past the cell.
    std::vector<Wort> Woerter(int seite) const
    {
        const QString s = QString::number(seite);
        const QString html = Ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), s,
                                                                      QStringLiteral("-l"), s, Pdf(), QStringLiteral("-")});
        // The groups are left edge, right edge and text, so filling a Wort starts with the third.
        // The edges are matched without a sign: a word starting left of the page would be left
        // out.
        static const QRegularExpression wort(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
        std::vector<Wort> woerter;
        for (auto it = wort.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            woerter.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        return woerter;
    }

    // Compares whole words and takes the first hit in the tool's order. The tool splits text at
    // blanks, so a phrase is not found this way.
    static std::optional<Wort> WortMit(const std::vector<Wort>& woerter, const QString& text)
    {
        for (const Wort& w : woerter) {
            if (w.text == text)
                return w;
        }
        return std::nullopt;
    }

    // Needs all parts within one printed line, but as substrings and in any order: neither column
    // nor sequence is checked, and "10" also matches inside a longer number. The more telling
    // parts beside it pin down the row. An empty list matches at once.
    static bool ZeileMit(const QString& text, const QStringList& teile)
    {
        for (const QString& zeile : text.split(u'\n')) {
            if (std::all_of(teile.begin(), teile.end(), [&](const QString& t) { return zeile.contains(t); }))
                return true;
        }
        return false;
    }

    QTemporaryDir dir;
};

TEST_F(GebuehrenberichtTest, SummenseiteDannEineSeiteJeNebenstelle)
{
    GebuehrenberichtAuftrag auftrag;
    auftrag.Version = QStringLiteral("4.24");
    auftrag.Zeitpunkt = QDateTime(QDate(2026, 12, 1), QTime(7, 9));
    auftrag.Locale = QLocale(QLocale::German, QLocale::Germany);
    auftrag.Bezeichnungen = {{21, QStringLiteral("Empfang")}, {23, QStringLiteral("Zimmer Grün")}};
    {
        // The block ends the writer's life, so the file is complete and closed before pdfinfo
        // opens it.
        QPdfWriter pdf(Pdf());
        ASSERT_TRUE(GebuehrenberichtAusgeben(pdf, Beispiel(), auftrag));
    }
    // Totals; 21 over two pages; 23; 27.
    ASSERT_EQ(Seiten(), 5);
    for (int s = 1; s <= 5; ++s) {
        const QString text = SeitenText(s);
        EXPECT_TRUE(text.contains(QStringLiteral("WinQuarn - Version 4.24"))) << s;
        EXPECT_TRUE(text.contains(QStringLiteral("Quarn 2610/2620 - Gebührenauswertung"))) << s;
        EXPECT_FALSE(text.contains(QStringLiteral("Konfiguration"))) << s;
    }

    const QString gesamt = SeitenText(1);
    EXPECT_TRUE(gesamt.contains(QStringLiteral("Zeitraum: 01.11.2026 bis 30.11.2026")));
    EXPECT_TRUE(ZeileMit(gesamt, {QStringLiteral("21"), QStringLiteral("Empfang"), QStringLiteral("30"),
                                  QStringLiteral("3,60"), QStringLiteral("30:00")}));
    // 30 + 2 calls, 30 + 10 units, 3,60 + 1,25 and 30:00 + 12:34.
    EXPECT_TRUE(ZeileMit(gesamt, {QStringLiteral("Summe"), QStringLiteral("32"), QStringLiteral("40"),
                                  QStringLiteral("4,85"), QStringLiteral("42:34")}));
    EXPECT_TRUE(ZeileMit(gesamt, {QStringLiteral("Sonder"), QStringLiteral("10"), QStringLiteral("1,25")}));
    EXPECT_TRUE(ZeileMit(gesamt, {QStringLiteral("0900123456"), QStringLiteral("Sonderrufnummer")}));
    EXPECT_TRUE(gesamt.contains(QStringLiteral("Übersprungene Zeilen im Anrufprotokoll: 2")));

    // The page numbers start anew in each section: the second page of 21 is page 3 of the PDF but
    // reads "Seite 2 von 2".
    EXPECT_TRUE(gesamt.contains(QStringLiteral("Seite 1 von 1")));
    const QString ersteVon21 = SeitenText(2);
    EXPECT_TRUE(ersteVon21.contains(QStringLiteral("Nebenstelle 21 - Empfang")));
    EXPECT_TRUE(ersteVon21.contains(QStringLiteral("08910")));
    // The sum belongs on the last page of a section only; here the carried sum stands at the foot.
    EXPECT_FALSE(ersteVon21.contains(QStringLiteral("Summe")));
    EXPECT_TRUE(ersteVon21.contains(QStringLiteral("Seite 1 von 2")));
    // The running sum at the foot of the first page and at the head of the second.
    EXPECT_TRUE(ZeileMit(ersteVon21, {QStringLiteral("Übertrag: 27 Anrufe"), QStringLiteral("27"), QStringLiteral("3,24"),
                                      QStringLiteral("27:00")}));
    // The first page took 27 calls, 27 x 0,12 = 3,24. The three left over add 0,36 and give 3,60.
    const QString zweiteVon21 = SeitenText(3);
    EXPECT_TRUE(zweiteVon21.contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_TRUE(ZeileMit(zweiteVon21, {QStringLiteral("Übertrag: 27 Anrufe"), QStringLiteral("3,24")}));
    EXPECT_TRUE(zweiteVon21.contains(QStringLiteral("089129")));
    EXPECT_TRUE(ZeileMit(zweiteVon21, {QStringLiteral("Summe: 30 Anrufe"), QStringLiteral("3,60"), QStringLiteral("30:00")}));

    const QString von23 = SeitenText(4);
    EXPECT_TRUE(von23.contains(QStringLiteral("Nebenstelle 23 - Zimmer Grün")));
    EXPECT_TRUE(ZeileMit(von23, {QStringLiteral("03.11.2026"), QStringLiteral("09:15:02"), QStringLiteral("0900123456"),
                                 QStringLiteral("Müller"), QStringLiteral("1,25"), QStringLiteral("12:34"),
                                 QStringLiteral("Sonderrufnummer")}));
    EXPECT_TRUE(ZeileMit(von23, {QStringLiteral("Summe: 2 Anrufe"), QStringLiteral("10"), QStringLiteral("1,25")}));
    // All numbers called from 21 begin with 0891, so this shows that none of its calls slipped
    // into the section of 23.
    EXPECT_FALSE(von23.contains(QStringLiteral("0891")));

    // A chosen extension without calls still gets its page, with sums of zero.
    EXPECT_TRUE(ZeileMit(SeitenText(5), {QStringLiteral("Summe: 0 Anrufe"), QStringLiteral("0,00"), QStringLiteral("0:00")}));
}

// Without a period the statement names the days of its first and last call; a number
// longer than its column stands whole; a statement of many pages numbers each of them and
// carries its sum from page to page.
TEST_F(GebuehrenberichtTest, OhneZeitraumLangeNummernUndUebertraege)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString lang = QStringLiteral("004412345678901234567890123"); // 27 digits
    QByteArray log;
    // The whole-number division i / 30 puts calls 0 to 29 on the 2nd and 30 to 59 on the 3rd of
    // November. Each has 2 units and costs 0,24.
    for (int i = 0; i < 60; ++i)
        log += "\r\n"
               + (ProtokollBeginn(QDateTime(QDate(2026, 11, 2 + i / 30), QTime(8, 0).addSecs(i * 60)), 22,
                                  i == 0 ? lang : QStringLiteral("0891%1").arg(i), i == 0 ? QStringLiteral("Zentrale London") : QString())
                  + ProtokollAbschluss({2, 0.24, 30}, deutsch))
                     .toLatin1();
    QFile datei(dir.filePath(QStringLiteral("winquarn.log")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(log) == log.size());
    datei.close();
    // Empty dates and an empty list of extensions set no filter: all 60 calls come through, and
    // only 22, the one extension that called, gets a section.
    const auto bericht = BerichtLesen(datei.fileName(), {{}, {}, {}, true}, Zielarten(), Warnregeln());
    ASSERT_TRUE(bericht);
    GebuehrenberichtAuftrag auftrag;
    auftrag.Locale = deutsch;
    {
        QPdfWriter pdf(Pdf());
        ASSERT_TRUE(GebuehrenberichtAusgeben(pdf, *bericht, auftrag));
    }
    // The totals, then 60 calls over 27 + 26 + 7.
    ASSERT_EQ(Seiten(), 4);
    EXPECT_TRUE(SeitenText(1).contains(QStringLiteral("Zeitraum: 02.11.2026 bis 03.11.2026")));
    EXPECT_TRUE(SeitenText(1).contains(lang)) << "most expensive number";
    const QString erste = SeitenText(2);
    EXPECT_TRUE(erste.contains(QStringLiteral("Zeitraum: 02.11.2026 bis 03.11.2026")));
    // If the empty end date were printed as given, the line would break off after "bis".
    EXPECT_FALSE(erste.contains(QStringLiteral(" bis \n")));
    // The number whole, within its column: it ends before the names begin.
    const std::vector<Wort> woerter = Woerter(2);
    const auto nummer = WortMit(woerter, lang);
    const auto name = WortMit(woerter, QStringLiteral("Name"));
    // Stops the test here, because reading an empty optional below would be undefined.
    ASSERT_TRUE(nummer && name) << erste.toStdString();
    EXPECT_LT(nummer->rechts, name->links);
    EXPECT_TRUE(erste.contains(QStringLiteral("Zentrale London")));
    EXPECT_TRUE(erste.contains(QStringLiteral("Seite 1 von 3")));
    EXPECT_TRUE(ZeileMit(erste, {QStringLiteral("Übertrag: 27 Anrufe"), QStringLiteral("54"), QStringLiteral("6,48")}));
    const QString zweite = SeitenText(3);
    EXPECT_TRUE(zweite.contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_TRUE(ZeileMit(zweite, {QStringLiteral("Übertrag: 27 Anrufe"), QStringLiteral("6,48")}));
    // 27 + 26 = 53 calls make 106 units and 12,72. This page holds one call fewer than the first,
    // but also the row with the sum brought over.
    EXPECT_TRUE(ZeileMit(zweite, {QStringLiteral("Übertrag: 53 Anrufe"), QStringLiteral("106"), QStringLiteral("12,72")}));
    const QString dritte = SeitenText(4);
    EXPECT_TRUE(dritte.contains(QStringLiteral("Seite 3 von 3")));
    EXPECT_TRUE(ZeileMit(dritte, {QStringLiteral("Übertrag: 53 Anrufe"), QStringLiteral("12,72")}));
    // The 53 calls carried over and the last 7: 12,72 + 7 x 0,24 = 14,40.
    EXPECT_TRUE(ZeileMit(dritte, {QStringLiteral("Summe: 60 Anrufe"), QStringLiteral("120"), QStringLiteral("14,40")}));
}

} // namespace
