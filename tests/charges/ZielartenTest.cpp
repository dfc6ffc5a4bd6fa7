/*
 * Checks that a number gets the kind belonging to its longest matching prefix, with entries from
 * the settings laid over the built-in ones. One object with five entries classifies every number
 * of a table, which also covers the separating dash, emergency numbers and input that is hardly a
 * number.
 */
#include "charges/Zielarten.h"

#include <gtest/gtest.h>

namespace {

TEST(Zielarten, NachDerLaengstenVorwahl)
{
    // The entry for 0891 must not spread to its shorter neighbour: 0891234 becomes local while
    // 089723 stays long-distance. The last two entries have to be ignored; 0999 therefore remains
    // long-distance.
    const Zielarten arten({{QStringLiteral("0891"), QStringLiteral("ort")},    // the neighbouring town
                           {QStringLiteral("0180"), QStringLiteral("Fern")},   // a known prefix changed
                           {QStringLiteral("0177"), QStringLiteral("Sonder")}, // longer than "017"
                           {QStringLiteral("09x"), QStringLiteral("Sonder")},  // no prefix
                           {QStringLiteral("0999"), QStringLiteral("Nachbar")}}); // no kind
    // Near misses matter as much as hits: 110 and 112 are emergency calls, yet 11 alone is local,
    // and 01771234 follows the set 0177 while 01761234 stays mobile.
    const std::pair<const char16_t*, Zielart> faelle[] = {
        {u"891234", Zielart::Ort},
        {u"089723", Zielart::Fern},
        {u"0-89723", Zielart::Fern},
        {u"0", Zielart::Fern},
        {u"01511234567", Zielart::Mobil},
        {u"0-1601234", Zielart::Mobil},
        {u"01701234567", Zielart::Mobil},
        {u"0141234", Zielart::Fern},
        {u"0049301234", Zielart::Ausland},
        {u"0-049301234", Zielart::Ausland},
        {u"0137123", Zielart::Sonder},
        {u"0-900123456", Zielart::Sonder},
        {u"0700123", Zielart::Sonder},
        {u"0800123", Zielart::Sonder},
        {u"11833", Zielart::Sonder},
        {u"110", Zielart::Notruf},
        {u"112", Zielart::Notruf},
        {u"11", Zielart::Ort},
        // From the settings section.
        {u"0891234", Zielart::Ort},
        {u"0-891234", Zielart::Ort},
        {u"0180123", Zielart::Fern},
        {u"01771234", Zielart::Sonder},
        {u"01761234", Zielart::Mobil},
        {u"0999", Zielart::Fern},
        {u"*31#", Zielart::Ort},
    };
    // All cases share this one check, so the number is added to tell which one failed.
    for (const auto& [nummer, art] : faelle)
        EXPECT_EQ(ZielartName(arten.Bestimmen(QStringView(nummer))), ZielartName(art)) << QString::fromUtf16(nummer).toStdString();
}

} // namespace
