/*
 * Converts between Windows-1252 bytes and UTF-16, one byte for one code unit, so the length stays
 * the same both ways. Kodieren and Darstellbar share ZeichenKodieren and therefore agree on what
 * can be encoded.
 */
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// 0x80..0x9F; the undefined positions keep their own value.
constexpr std::array<char16_t, 32> kZeichen80bis9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kErsatz = '?';

std::optional<char> ZeichenKodieren(char16_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    // The index gives the byte: U+0160 stands at 10 and becomes 0x8A. Undefined positions such as
    // 0x81 map back to themselves, so decoded bytes encode unchanged.
    for (std::size_t i = 0; i < kZeichen80bis9F.size(); ++i) {
        if (kZeichen80bis9F[i] == zeichen)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

namespace Windows1252 {

QString Dekodieren(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    // Through the pointer: the call report decodes the names of many records.
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table range.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        ziel[i] = QChar(byte >= 0x80 && byte <= 0x9F ? kZeichen80bis9F[byte - 0x80] : char16_t{byte});
    }
    return text;
}

QByteArray Kodieren(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = ZeichenKodieren(text[i].unicode()).value_or(kErsatz);
    return bytes;
}

// True for empty text, and for a literal '?'.
bool Darstellbar(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar zeichen) { return ZeichenKodieren(zeichen.unicode()).has_value(); });
}

} // namespace Windows1252
