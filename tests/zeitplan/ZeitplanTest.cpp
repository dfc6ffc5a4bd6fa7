#include "zeitplan/Zeitplan.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// 19.12.2026 is a Saturday.
const QDateTime Samstag0730(QDate(2026, 12, 19), QTime(7, 30, 42));

TEST(Zeitplan, LetzteFaelligeZeileGewinntUndTageZaehlen)
{
    const std::array<ZeitZeile, 4> zeilen{{{QStringLiteral("0730"), QStringLiteral("a.qrn"), false, true},
                                           {QStringLiteral("0730"), QStringLiteral("b.qrn"), true, true},
                                           {QStringLiteral("0730"), QStringLiteral("werktag.qrn"), true, false},
                                           {QStringLiteral("0731"), QStringLiteral("spaeter.qrn"), true, true}}};
    EXPECT_EQ(FaelligeDatei(zeilen, Samstag0730), QStringLiteral("b.qrn"));
    EXPECT_EQ(FaelligeDatei(zeilen, Samstag0730.addDays(-1)), QStringLiteral("werktag.qrn"));
    EXPECT_EQ(FaelligeDatei(zeilen, Samstag0730.addSecs(-60)), QString());
}

TEST(Zeitplan, DateinameWirdAuf128ZeichenGekuerzt)
{
    const QString lang(200, QLatin1Char('x'));
    const std::array<ZeitZeile, 1> zeilen{{{QStringLiteral("0730"), lang, true, true}}};
    EXPECT_EQ(FaelligeDatei(zeilen, Samstag0730), lang.left(128));
}

} // namespace
