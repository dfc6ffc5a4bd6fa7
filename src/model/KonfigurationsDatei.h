#pragma once

#include "model/KonfigurationsAbbild.h"

#include <QDate>
#include <QString>

// Configuration files (".qrn"): the 1024-byte image written out whole, without header.

// The first 1024 bytes of a configuration file, read and checked, or why they are not taken.
struct KonfigurationsDateiInhalt
{
    KonfigurationsAbbild::Bytes bytes{};
    // 0 when the bytes were read and hold a configuration the device takes; else the status
    // message that refuses the file (MeldungDateiOeffnenFehler with the file name, or
    // MeldungKonfigurationAbgelehnt with the reason) and its text.
    int meldung = 0;
    QString text;

    bool Gelesen() const { return meldung == 0; }
    // The whole refusal, for the command line and the session bus.
    QString Fehler() const;
};

// Reads the first 1024 bytes of the file (the rest is ignored, as older files may rely on)
// and checks them with KonfigurationPruefen. Only a regular file is read, and it is opened
// without blocking: a FIFO or a device would otherwise hold the program until someone
// writes into it. A file of fewer bytes is refused.
KonfigurationsDateiInhalt KonfigurationsDateiLesen(const QString& datei);

// Puts a configuration that has been read into the image, keeping the charge bytes
// [800, 976) from memory (they belong to the attached device), and sets the values derived
// from its base block.
void KonfigurationUebernehmen(const KonfigurationsAbbild::Bytes& konfiguration, KonfigurationsAbbild& abbild);

// KonfigurationsDateiLesen, then KonfigurationUebernehmen; the image stays as it was when
// the file is refused. Returns the refusal, empty when loaded.
QString KonfigurationsDateiLaden(const QString& datei, KonfigurationsAbbild& abbild);

struct SpeicherErgebnis
{
    bool erfolgreich = false;
    QString fehlerText; // what went wrong, in the user's words, with the file name
    QString systemText; // the system's own description, for the details
};

// Replaces the file with the whole image; an existing file stays as it was when
// anything fails.
SpeicherErgebnis KonfigurationsDateiSpeichern(const QString& datei, const KonfigurationsAbbild& abbild);

// The reason a save failed with the given errno, such as "Dateizugriff verweigert".
QString SpeicherFehlerGrund(int fehlerNummer);

// "WinQuarn_" + yyMMdd + ".QRN", the name the save dialog proposes.
QString VorgeschlagenerDateiname(const QDate& datum = QDate::currentDate());

// Texts of the open and save dialogs.
QString KonfigurationsDateiFilter();          // "Quarn-Parametrierung (*.qrn)"
QString KonfigurationsDateiEndung();          // "qrn", added to a name typed without one
QString KonfigurationSichernTitel();          // "Konfiguration sichern"
QString KonfigurationLadenTitel();            // "Konfiguration laden"
