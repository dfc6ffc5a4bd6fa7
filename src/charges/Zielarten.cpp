/*
 * Finds the kind of a dialled number with a digit tree held in one vector, where children are
 * indices into that vector. The constructor enters the built-in prefixes first and those of the
 * settings after them, so a setting replaces the kind of a known prefix. A search walks down from
 * node 0 and keeps the last kind it met.
 */
#include "Zielarten.h"

namespace {

// Must stand in the order of the enum: ZielartName indexes with its value, and ZielartAusName
// casts the index back.
constexpr std::array<const char16_t*, kAnzahlZielarten> kNamen{u"Ort", u"Fern", u"Mobil", u"Ausland", u"Sonder", u"Notruf"};

struct Vorwahl
{
    const char16_t* ziffern;
    Zielart art;
};

constexpr std::array<Vorwahl, 14> kNummernplan{{
    {u"", Zielart::Ort},
    {u"0", Zielart::Fern},
    {u"015", Zielart::Mobil},
    {u"016", Zielart::Mobil},
    {u"017", Zielart::Mobil},
    {u"00", Zielart::Ausland},
    {u"0137", Zielart::Sonder},
    {u"0180", Zielart::Sonder},
    {u"0700", Zielart::Sonder},
    {u"0800", Zielart::Sonder},
    {u"0900", Zielart::Sonder},
    {u"118", Zielart::Sonder},
    {u"110", Zielart::Notruf},
    {u"112", Zielart::Notruf},
}};

char16_t Zeichen(QChar c)
{
    return c.unicode();
}

char16_t Zeichen(char c)
{
    return static_cast<unsigned char>(c);
}

bool NurZiffern(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // An empty key, or one of dashes alone, would end at node 0 and change the kind every search
    // starts from.
    return !text.isEmpty();
}

// Without regard to case, as the settings file is written by hand.
std::optional<Zielart> ZielartAusName(QStringView name)
{
    for (std::size_t i = 0; i < kNamen.size(); ++i) {
        if (name.compare(QStringView(kNamen[i]), Qt::CaseInsensitive) == 0)
            return static_cast<Zielart>(i);
    }
    return std::nullopt;
}

} // namespace

QString ZielartName(Zielart art)
{
    return QString::fromUtf16(kNamen[static_cast<std::size_t>(art)]);
}

Zielarten::Zielarten(const QMap<QString, QString>& abschnitt)
{
    for (const Vorwahl& v : kNummernplan)
        Eintragen(QStringView(v.ziffern), v.art);
    // A key or a kind the program does not know is left out rather than guessed at.
    for (auto it = abschnitt.cbegin(); it != abschnitt.cend(); ++it) {
        const QString vorwahl = it.key().trimmed().remove(u'-');
        const auto art = ZielartAusName(it.value().trimmed());
        if (NurZiffern(vorwahl) && art)
            Eintragen(vorwahl, *art);
    }
}

void Zielarten::Eintragen(QStringView vorwahl, Zielart art)
{
    std::size_t k = 0;
    for (QChar c : vorwahl) {
        const auto ziffer = static_cast<std::size_t>(c.unicode() - u'0');
        // 0 can mean "no child" because the root is nobody's child. The new index is taken before
        // emplace_back, which may move the nodes.
        if (knoten_[k].kinder[ziffer] == 0) {
            knoten_[k].kinder[ziffer] = static_cast<std::int32_t>(knoten_.size());
            knoten_.emplace_back();
        }
        k = static_cast<std::size_t>(knoten_[k].kinder[ziffer]);
    }
    knoten_[k].art = art;
}

template <typename Text>
Zielart Zielarten::Suchen(const Text& rufnummer) const
{
    std::size_t k = 0;
    // Set by the plan's empty prefix, so a number without a known prefix is Ort.
    Zielart art = *knoten_[0].art;
    for (const auto zeichen : rufnummer) {
        const char16_t c = Zeichen(zeichen);
        if (c == u'-')
            continue;
        if (c < u'0' || c > u'9')
            break;
        const std::int32_t weiter = knoten_[k].kinder[static_cast<std::size_t>(c - u'0')];
        if (weiter == 0)
            break;
        k = static_cast<std::size_t>(weiter);
        // For 0171 the walk meets Fern at 0, no kind at 01 and Mobil at 017, and ends there with
        // Mobil.
        if (knoten_[k].art)
            art = *knoten_[k].art;
    }
    return art;
}

Zielart Zielarten::Bestimmen(QStringView rufnummer) const
{
    return Suchen(rufnummer);
}

Zielart Zielarten::Bestimmen(QByteArrayView rufnummer) const
{
    return Suchen(rufnummer);
}
