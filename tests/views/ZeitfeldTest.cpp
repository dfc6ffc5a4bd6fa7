#include "views/Zeitfeld.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The time fields hold four characters without the colon; a left-out first digit stays a
// blank, so that "7:30" never equals the clock's "0730".
TEST(Zeitfeld, VierZeichenOhneDoppelpunktHinUndZurueck)
{
    QLineEdit feld;
    feld.setInputMask(QStringLiteral("09:99; "));
    for (const char* hhmm : {"0730", "9999", " 730", "2359"}) {
        ZeitfeldSetzen(feld, QLatin1String(hhmm));
        EXPECT_EQ(ZeitfeldText(feld), QLatin1String(hhmm)) << hhmm;
    }
    ZeitfeldSetzen(feld, QStringLiteral("0615"));
    EXPECT_EQ(feld.text(), QStringLiteral("06:15"));
    // no time: an empty field, not "99:99"
    ZeitfeldSetzen(feld, QStringLiteral("9999"));
    EXPECT_TRUE(ZeitfeldLeer(feld));
    EXPECT_EQ(feld.displayText().trimmed(), QStringLiteral(":"));
    feld.setText(QStringLiteral("99:99"));
    EXPECT_FALSE(ZeitfeldLeer(feld));
    EXPECT_EQ(ZeitfeldText(feld), QStringLiteral("9999"));
}

} // namespace
