#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The serial traffic log of the start option "DEBUG": every line is "HH:mm:ss", two
// spaces and a text; blocks are followed by their bytes in hexadecimal.
class VerkehrsProtokoll
{
public:
    static constexpr int kBytesProZeile = 20;

    // $XDG_STATE_HOME/winquarn.debug, by default ~/.local/state/winquarn.debug.
    static QString StandardPfad();
    // The hex lines of a block: kBytesProZeile bytes per line, each "XX ".
    static QStringList HexZeilen(const QByteArray& bytes);

    // Starts the file anew, readable by its owner only; false when it cannot be written.
    bool Beginnen(const QString& pfad);
    void Beenden();
    bool Aktiv() const { return datei_.isOpen(); }

    void Ereignis(const QString& text);
    void Block(const QString& ansage, const QByteArray& bytes);

private:
    void Zeile(const QString& text);

    QFile datei_;
};
