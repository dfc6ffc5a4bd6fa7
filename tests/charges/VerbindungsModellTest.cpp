/*
 * Checks a model of telephone calls the way a view would see it, through data, headerData and
 * dataChanged. Rows go in without charges, then get charges by row number or a reason that marks
 * them, and the tests compare the cells after these steps. The expected row texts come from
 * VerbindungsZeile or are written out. A signal spy counts the changes, so a call that must do
 * nothing shows up as an unchanged count.
 */
#include "charges/liste/VerbindungsModell.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);

// Reads with the default display role. A cell without a value becomes an empty string, so missing
// and empty texts compare equal here.
QStringList Zeile(const VerbindungsModell& m, int zeile)
{
    QStringList texte;
    for (int spalte = 0; spalte < m.columnCount(); ++spalte)
        texte << m.data(m.index(zeile, spalte)).toString();
    return texte;
}

TEST(VerbindungsModell, SpaltenWieDieListeSieHat)
{
    const VerbindungsModell m(kDeutsch);
    QStringList koepfe;
    for (int spalte = 0; spalte < m.columnCount(); ++spalte)
        koepfe << m.headerData(spalte, Qt::Horizontal).toString();
    EXPECT_EQ(koepfe, (QStringList{"Zeit", "NSt.", "Rufnummer", "Name", "Einheiten", "Kosten", "Dauer"}));
}

// The texts are those of a row made whole at once, before and after the charges.
TEST(VerbindungsModell, ZeilenZeigenDieTexteEinesVerbindungssatzes)
{
    VerbindungsModell m(kDeutsch);
    const QDateTime beginn(QDate(2026, 3, 14), QTime(9, 5, 7));
    const QString nummer = QStringLiteral("0-") + QString(20, u'9');
    const QString name = QStringLiteral("Zentrale München Hau");
    ASSERT_EQ(m.Anhaengen(beginn, 23, QStringLiteral("0-891"), {}), 0);
    // The returned number is the row, counted from 0, and the later calls address the rows by it;
    // hence ASSERT and not EXPECT.
    ASSERT_EQ(m.Anhaengen(beginn.addSecs(61), 25, nummer, name), 1);
    EXPECT_EQ(m.rowCount(), 2);

    const auto ohne = VerbindungsZeile(beginn.addSecs(61), 25, nummer, name, std::nullopt, kDeutsch);
    EXPECT_EQ(Zeile(m, 1), QStringList(ohne.begin(), ohne.end()));

    QSignalSpy geaendert(&m, &VerbindungsModell::dataChanged);
    m.Abrechnen(1, {5, 0.6, 125});
    ASSERT_EQ(geaendert.size(), 1);
    EXPECT_EQ(geaendert[0][0].toModelIndex().row(), 1);
    const auto mit = VerbindungsZeile(beginn.addSecs(61), 25, nummer, name, Verbindungsgebuehren{5, 0.6, 125}, kDeutsch);
    EXPECT_EQ(Zeile(m, 1), QStringList(mit.begin(), mit.end()));
    // mid(4) leaves out time, extension, number and name. The 125 seconds read 2:05, as 2 * 60 +
    // 5, and the cost text carries two trailing blanks.
    EXPECT_EQ(Zeile(m, 1).mid(4), (QStringList{"5", "0,60  ", "2:05"}));
    EXPECT_EQ(Zeile(m, 0)[4], QString()) << "the other row waits still";

    // Only rows 0 and 1 exist, so row 7 must be ignored without a signal.
    m.Abrechnen(7, {1, 0.12, 1});
    EXPECT_EQ(geaendert.size(), 1) << "no such row";
}

// A reason of the start and one of the charges end up on the same row, and rows sharing a
// reason each keep their own.
TEST(VerbindungsModell, MarkierteZeilenSindRotMitIhrenGruendenAlsHinweis)
{
    VerbindungsModell m(kDeutsch);
    const QDateTime beginn(QDate(2026, 3, 14), QTime(23, 5, 7));
    for (int i = 0; i < 3; ++i)
        m.Anhaengen(beginn, 21 + i, QStringLiteral("0900123"), {});
    QSignalSpy geaendert(&m, &VerbindungsModell::dataChanged);
    m.Markieren(0, QStringLiteral("Sonderrufnummer"));
    m.Markieren(2, QStringLiteral("Sonderrufnummer"));
    m.Markieren(2, QStringLiteral("Kosten ab 5,00 €"));
    m.Markieren(1, {});
    // Four calls but three signals: the empty reason for row 1 changes nothing, while row 2
    // reports both of its reasons.
    EXPECT_EQ(geaendert.size(), 3);

    const QStringList erwartet{QStringLiteral("Sonderrufnummer"), QString(),
                               QStringLiteral("Sonderrufnummer, Kosten ab 5,00 €")};
    for (int zeile = 0; zeile < 3; ++zeile) {
        SCOPED_TRACE(zeile);
        EXPECT_EQ(m.Warnung(zeile), erwartet[zeile]);
        for (int spalte = 0; spalte < m.columnCount(); ++spalte) {
            EXPECT_EQ(m.data(m.index(zeile, spalte), Qt::ToolTipRole).toString(), erwartet[zeile]);
            // An unmarked row must give no colour at all, not a default one, so that the view
            // keeps its own.
            EXPECT_EQ(m.data(m.index(zeile, spalte), Qt::ForegroundRole).isValid(), !erwartet[zeile].isEmpty());
        }
    }
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Zeile(m, 2)[2], QStringLiteral("0900123")) << "the texts stay";
}

} // namespace
