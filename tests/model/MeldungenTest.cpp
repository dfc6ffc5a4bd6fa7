/*
 * Checks the numbered message texts, the filling of their placeholders and the status string that
 * carries a message together with its kind. StatusText joins the digit of the kind, a colon and
 * the text; StatusTextZerlegen takes them apart again, so the last test runs one on the result of
 * the other.
 */
#include "resources/Meldungen.h"

#include <gtest/gtest.h>

namespace {

TEST(Meldungen, TexteNachNummer)
{
    EXPECT_EQ(Meldung(MeldungGrundkonfigurationLesen), QStringLiteral("Grundkonfiguration wird gelesen"));
    EXPECT_EQ(Meldung(13), QStringLiteral("Ortsgespräch"));
    EXPECT_EQ(Meldung(MeldungFalschesPasswort), QStringLiteral("Falsches Paßwort"));
    // The offset is not the rhythm's own number: offset 4 is "Rhythmus 3".
    EXPECT_EQ(Meldung(MeldungRhythmusStandard + 4), QStringLiteral("Rhythmus 3"));
    EXPECT_EQ(Meldung(MeldungUngueltigeWartezeit), QStringLiteral("Ungültige Wartezeit"));
}

TEST(Meldungen, NullLueckenUndAusserhalbDesBereichsSindLeer)
{
    // 6, 23, 25 and 30 are gaps inside the table; 0, 100 and -1 lie outside it.
    for (int nummer : {0, 6, 23, 25, 30, 100, -1})
        EXPECT_TRUE(Meldung(nummer).isEmpty()) << nummer;
}

TEST(Meldungen, TabelleHatZweiundfuenfzigEintraege)
{
    int anzahl = 0;
    // 56 numbers less the four gaps 6, 23, 25 and 30 leave 52 texts.
    for (int nummer = 1; nummer <= 56; ++nummer)
        anzahl += Meldung(nummer).isEmpty() ? 0 : 1;
    EXPECT_EQ(anzahl, 52);
}

TEST(Meldungen, Platzhalter)
{
    EXPECT_EQ(Meldung(MeldungAnschlussNummer, 23), QStringLiteral("Anschluß 23"));
    EXPECT_EQ(Meldung(MeldungRufe, 4), QStringLiteral("(4 Rufe)"));
    EXPECT_EQ(Meldung(MeldungKurzwahlLesen, QStringLiteral("07")), QStringLiteral("Kurzwahl 07 wird gelesen"));
}

TEST(StatusText, ArtzifferDoppelpunktUndArgument)
{
    EXPECT_EQ(StatusText(MeldungKeine, ArtNormal), QStringLiteral("0:"));
    EXPECT_EQ(StatusText(MeldungSchnittstelleOeffnenFehler, ArtFehler, QStringLiteral("COM3")),
              QStringLiteral("2:Schnittstelle COM3 kann nicht geöffnet werden"));
    // Without "%s" the argument is ignored.
    EXPECT_EQ(StatusText(MeldungGrundkonfigurationLesen, ArtFortschritt, QStringLiteral("COM1")),
              QStringLiteral("1:Grundkonfiguration wird gelesen"));
}

TEST(StatusText, ArgumentWirdWoertlichEingesetzt)
{
    // The placeholders inside the path must survive, so the inserted text may not be formatted a
    // second time.
    EXPECT_EQ(StatusText(MeldungDateiOeffnenFehler, ArtFehler, QStringLiteral("/tmp/%s%d.qrn")),
              QStringLiteral("2:Datei /tmp/%s%d.qrn konnte nicht geöffnet werden"));
}

TEST(StatusText, FuerDasPanelZerlegt)
{
    const StatusAnzeige fehler = StatusTextZerlegen(StatusText(MeldungFalschesPasswort, ArtFehler));
    EXPECT_EQ(fehler.art, ArtFehler);
    EXPECT_EQ(fehler.text, QStringLiteral("Falsches Paßwort"));

    const StatusAnzeige leer = StatusTextZerlegen(StatusText(MeldungKeine, ArtNormal));
    EXPECT_EQ(leer.art, ArtNormal);
    EXPECT_TRUE(leer.text.isEmpty());

    // An unknown kind and an empty string both give -1, whereas "0:" above is a valid status with
    // an empty text.
    EXPECT_EQ(StatusTextZerlegen(QStringLiteral("7:x")).art, -1);
    EXPECT_EQ(StatusTextZerlegen(QString()).art, -1);
}

} // namespace
