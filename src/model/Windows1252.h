#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The single-byte code page of the settings file, the call log and the older data files.
// Written here instead of relying on the platform's codecs, which may lack it.
namespace Windows1252 {

// Every byte maps to one character; the five bytes the code page leaves undefined map to
// the control characters of the same value, so that decoding and encoding keep them.
QString Dekodieren(QByteArrayView bytes);

// Characters the code page cannot hold become '?'.
QByteArray Kodieren(QStringView text);

// Whether Kodieren keeps every character of the text.
bool Darstellbar(QStringView text);

} // namespace Windows1252
