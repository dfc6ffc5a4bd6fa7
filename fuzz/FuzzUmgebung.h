#pragma once

// What the Qt-based fuzz targets share: the application object the readers expect, a private
// scratch folder for the files they open.

#include "Eingabe.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void AnwendungAnlegen()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication anwendung(argc, argv);
}

// Below /dev/shm where there is one: the readers open their file for every input.
inline QString Arbeitsordner()
{
    static const QTemporaryDir ordner(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/winquarn-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/winquarn-fuzz-XXXXXX"));
    if (!ordner.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    return ordner.path();
}

// Replaces the file with exactly these bytes and returns its path.
inline QString DateiSchreiben(const QString& name, QByteArrayView bytes)
{
    const QString pfad = Arbeitsordner() + u'/' + name;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        std::abort();
    }
    return pfad;
}

inline QByteArray Block(const std::string& bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace fuzz

