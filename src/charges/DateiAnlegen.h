#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

enum class AnlegenErgebnis {
    Angelegt,
    Vorhanden, // someone else created the file meanwhile; it was left as it is
    Fehler,
};

// Creates a file with its whole first content in one step. The content goes to a
// temporary file beside it, reaches the disk and is then linked in under its name, which
// fails rather than replaces when the name exists meanwhile: a crash at any moment leaves
// either no file or the whole content, never an empty file that the next run would
// continue without its header. Where the file system has no hard links the file is
// created and written directly. `oeffnen` opens each file (tests put a refusal in place).
AnlegenErgebnis DateiAnlegen(const QString& pfad, const QByteArray& inhalt,
                             const std::function<bool(QFile&, QIODevice::OpenMode)>& oeffnen = {});
