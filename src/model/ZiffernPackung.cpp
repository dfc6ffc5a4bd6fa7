/*
 * Converts between digit text and bytes holding two digits each. Both decoding functions share one
 * loop, and ZiffernPackenNach goes through ZiffernPacken.
 */
#include "model/ZiffernPackung.h"

namespace {

constexpr char16_t ZeichenFuerLeer = u'?';

QString ZiffernText(std::span<const std::uint8_t> bytes)
{
    QString text;
    text.reserve(int(bytes.size()) * 2);
    for (std::uint8_t b : bytes) {
        text.append(QChar(u'0' + (b & 0x0F)));
        text.append(QChar(u'0' + (b >> 4)));
    }
    return text;
}

std::uint8_t Nibble(QChar zeichen)
{
    // Confined to four bits so that a stray character can never spill into the
    // neighbouring digit; the inverse of the decoding (0x30 + nibble).
    return std::uint8_t((zeichen.unicode() - u'0') & 0x0F);
}

} // namespace

QString ZiffernEntpacken(std::span<const std::uint8_t> bytes)
{
    // An empty nibble decodes to '0' + 15, which is '?', and no other nibble gives that character.
    return ZiffernText(bytes).remove(ZeichenFuerLeer);
}

QString ZiffernAnzeigen(std::span<const std::uint8_t> bytes)
{
    return ZiffernText(bytes);
}

QByteArray ZiffernPacken(const QString& text, int n)
{
    // Filling with 0xFF first leaves each position beyond the end of text empty.
    QByteArray bytes(n / 2, char(0xFF));
    for (int pos = 0; pos < 2 * bytes.size() && pos < text.size(); ++pos) {
        const std::uint8_t wert = Nibble(text[pos]);
        auto& b = reinterpret_cast<std::uint8_t&>(bytes[pos / 2]);
        // Replaces one nibble and keeps the other: "12" turns 0xFF into 0xF1 and then into 0x21.
        b = (pos % 2 == 0) ? std::uint8_t((b & 0xF0) | wert) : std::uint8_t((b & 0x0F) | (wert << 4));
    }
    return bytes;
}

void ZiffernPackenNach(const QString& text, std::span<std::uint8_t> ziel)
{
    const QByteArray bytes = ZiffernPacken(text, int(ziel.size()) * 2);
    for (std::size_t i = 0; i < ziel.size(); ++i)
        ziel[i] = std::uint8_t(bytes[qsizetype(i)]);
}
