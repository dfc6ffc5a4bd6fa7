#include "charges/DateiAnlegen.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// The file appears with its whole content and nothing else is left in the directory; an
// existing file is never replaced, and a missing directory is a failure.
TEST(DateiAnlegen, GanzOderGarNicht)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("winquarn.dat"));
    EXPECT_EQ(DateiAnlegen(pfad, "erster Inhalt\r\n"), AnlegenErgebnis::Angelegt);
    EXPECT_EQ(Lesen(pfad), "erster Inhalt\r\n");
    EXPECT_EQ(DateiAnlegen(pfad, "zweiter"), AnlegenErgebnis::Vorhanden);
    EXPECT_EQ(Lesen(pfad), "erster Inhalt\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("winquarn.dat")});

    EXPECT_EQ(DateiAnlegen(dir.filePath(QStringLiteral("fehlt/winquarn.log")), "x"), AnlegenErgebnis::Fehler);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
