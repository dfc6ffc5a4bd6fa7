#pragma once

#include "model/KonfigurationsAbbild.h"

#include <QDate>
#include <QString>

// Configuration files (".qrn"): the 1024-byte image written out whole, without header.

// Loads the first 1024 bytes of the file into the image, keeping the charge bytes
// [800, 976) from memory, and sets the values derived from the loaded base block.
// Returns false when the file cannot be opened or holds fewer than 1024 bytes; the
// image is then unchanged (the caller reports MeldungDateiOeffnenFehler).
bool KonfigurationsDateiLaden(const QString& datei, KonfigurationsAbbild& abbild);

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
