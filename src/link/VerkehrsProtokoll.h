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
    static QString standardPfad();
    // The hex lines of a block: kBytesProZeile bytes per line, each "XX ".
    static QStringList hexZeilen(const QByteArray& bytes);

    // Starts the file anew, readable by its owner only; false when it cannot be written.
    bool beginnen(const QString& pfad);
    void beenden();
    bool aktiv() const { return datei_.isOpen(); }

    void ereignis(const QString& text);
    void block(const QString& ansage, const QByteArray& bytes);

private:
    void zeile(const QString& text);

    QFile datei_;
};
