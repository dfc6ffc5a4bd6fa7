#pragma once

#include <QString>

// The password that guards sending the configuration to the device. It is kept in the
// user's settings (organisation "Mervold", application "WinQuarn", key "Paßwort") as an
// Argon2id hash string; a value written by an earlier installation may still hold the
// password itself, which keeps working until the next save replaces it. An empty or
// missing value means no password is set.
class PasswortSpeicher
{
public:
    // Reads the stored value once; later saves update it in memory as well.
    PasswortSpeicher();

    bool IstGesetzt() const { return !gespeichert_.isEmpty(); }

    // True when eingabe is the stored password (or both are empty).
    bool Passt(const QString& eingabe) const;

    // Stores the hash of neuesPasswort; an empty one removes the protection. On failure
    // (hashing or writing the settings) the previous password stays in force.
    bool Speichern(const QString& neuesPasswort);

    // The settings file holding the value (readable and writable by the owner only).
    static QString Datei();
    static bool IstHashForm(const QString& wert);

private:
    QString gespeichert_;
};
