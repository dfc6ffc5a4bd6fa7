#include "AnrufprotokollLeser.h"

#include "Protokollzeile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Small enough that a piece and the report's tables stay in the processor's second-level
// cache while its lines are read; the system calls of so many pieces cost next to nothing.
constexpr qsizetype kPuffergroesse = qsizetype(1) << 18;

// Reads the lines of a piece and hands its records together to the receiver, before the
// piece is moved or read over; counts the damaged.
class Zeilenfolge
{
public:
    explicit Zeilenfolge(const std::function<void(std::span<const Protokollsatz>)>& empfaenger)
        : empfaenger_(empfaenger)
    {
    }

    qsizetype Zeilen(const char* text, qsizetype laenge, bool dateiende, bool ganzesStueck)
    {
        const qsizetype genommen = ZeilenLesen(text, laenge, dateiende, ganzesStueck);
        if (!saetze_.empty())
            empfaenger_(saetze_);
        saetze_.clear();
        return genommen;
    }

    ProtokollLesung lesung;

private:

    // All complete lines of the text, the last one too at the end of the file; returns how
    // much of the text was taken. A line that does not end within a whole piece is too long
    // for any record: it is counted once and its rest dropped.
    qsizetype ZeilenLesen(const char* text, qsizetype laenge, bool dateiende, bool ganzesStueck)
    {
        qsizetype anfang = 0;
        while (const void* lf = std::memchr(text + anfang, '\n', static_cast<std::size_t>(laenge - anfang))) {
            const qsizetype bis = static_cast<const char*>(lf) - text;
            Zeile(QByteArrayView(text + anfang, bis - anfang));
            anfang = bis + 1;
        }
        if (dateiende) {
            if (anfang < laenge)
                Zeile(QByteArrayView(text + anfang, laenge - anfang));
            return laenge;
        }
        if (anfang == 0 && ganzesStueck) {
            if (!restVerwerfen_)
                ++lesung.uebersprungen;
            restVerwerfen_ = true;
            return laenge;
        }
        return anfang;
    }

    void Zeile(QByteArrayView zeile)
    {
        if (std::exchange(restVerwerfen_, false))
            return;
        switch (ProtokollzeileLesen(zeile, satz_)) {
        case Zeilenart::Satz:
            saetze_.push_back(satz_);
            break;
        case Zeilenart::Beschaedigt:
            ++lesung.uebersprungen;
            break;
        case Zeilenart::Rahmen:
            break;
        }
    }

    const std::function<void(std::span<const Protokollsatz>)>& empfaenger_;
    Protokollsatz satz_;
    std::vector<Protokollsatz> saetze_; // of the piece, its room kept from piece to piece
    bool restVerwerfen_ = false;
};

} // namespace

ProtokollLesung AnrufprotokollLesen(QIODevice& quelle, const std::function<void(const Protokollsatz&)>& empfaenger)
{
    return AnrufprotokollStueckweiseLesen(quelle, [&empfaenger](std::span<const Protokollsatz> saetze) {
        for (const Protokollsatz& satz : saetze)
            empfaenger(satz);
    });
}

ProtokollLesung AnrufprotokollStueckweiseLesen(QIODevice& quelle,
                                               const std::function<void(std::span<const Protokollsatz>)>& empfaenger)
{
    Zeilenfolge folge(empfaenger);
    // Not filled first: the reader only ever looks at what it has read into it.
    const auto puffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(kPuffergroesse));
    char* const daten = puffer.get();
    qsizetype belegt = 0;
    for (;;) {
        const qint64 gelesen = quelle.read(daten + belegt, kPuffergroesse - belegt);
        if (gelesen < 0)
            folge.lesung.bisZumEnde = false;
        const bool ende = gelesen <= 0;
        belegt += std::max<qint64>(gelesen, 0);
        const qsizetype genommen = folge.Zeilen(daten, belegt, ende, belegt == kPuffergroesse);
        if (ende)
            return folge.lesung;
        std::memmove(daten, daten + genommen, static_cast<std::size_t>(belegt - genommen));
        belegt -= genommen;
    }
}
