#include "charges/VerbindungsModell.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);

QStringList Zeile(const VerbindungsModell& m, int zeile)
{
    QStringList texte;
    for (int spalte = 0; spalte < m.columnCount(); ++spalte)
        texte << m.data(m.index(zeile, spalte)).toString();
    return texte;
}

TEST(VerbindungsModell, ColumnsAsTheListHasThem)
{
    const VerbindungsModell m(kDeutsch);
    QStringList koepfe;
    for (int spalte = 0; spalte < m.columnCount(); ++spalte)
        koepfe << m.headerData(spalte, Qt::Horizontal).toString();
    EXPECT_EQ(koepfe, (QStringList{"Zeit", "NSt.", "Rufnummer", "Name", "Einheiten", "Kosten", "Dauer"}));
}

// The texts are those of a row made whole at once, before and after the charges.
TEST(VerbindungsModell, RowsShowTheTextsOfAConnectionRecord)
{
    VerbindungsModell m(kDeutsch);
    const QDateTime beginn(QDate(2026, 3, 14), QTime(9, 5, 7));
    const QString nummer = QStringLiteral("0-") + QString(20, u'9');
    const QString name = QStringLiteral("Zentrale München Hau");
    ASSERT_EQ(m.Anhaengen(beginn, 23, QStringLiteral("0-891"), {}), 0);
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
    EXPECT_EQ(Zeile(m, 1).mid(4), (QStringList{"5", "0,60  ", "2:05"}));
    EXPECT_EQ(Zeile(m, 0)[4], QString()) << "the other row waits still";

    m.Abrechnen(7, {1, 0.12, 1});
    EXPECT_EQ(geaendert.size(), 1) << "no such row";
}

} // namespace
