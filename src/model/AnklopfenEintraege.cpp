/*
 * Builds the call-waiting list of one extension from its masks and leads a click on an entry back
 * to the mask bit. The way back goes by the text alone: AnklopfenUmschalten compares the start of
 * the label with the captions, so a changed wording in MSNEintrag or AnschlussEintrag must be
 * matched there and in the comparison lengths. EintragUmschalten flips only the flag in the text
 * and leaves the masks alone.
 */
#include "model/AnklopfenEintraege.h"

#include "model/Anschlusswerte.h"
#include "model/Nebenstellen.h"
#include "model/Wertetabellen.h"

namespace {

const QChar Gesetzt = u'1';
const QChar Frei = u'0';

// Six characters tell "MSN 1 " from "MSN 10"; fourteen hold "Nebenstelle 2k".
constexpr int MSNVergleichslaenge = 6;
constexpr int AnschlussVergleichslaenge = 14;

QString Eintrag(bool gesetzt, const QString& text)
{
    return QString(gesetzt ? Gesetzt : Frei) + text;
}

} // namespace

QString MSNEintrag(int m, const QString& nummer)
{
    return QStringLiteral("MSN %1  (").arg(m) + nummer + u')';
}

QString AnschlussEintrag(int nummer)
{
    return QStringLiteral("Nebenstelle %1").arg(nummer);
}

QStringList AnklopfenEintraege(const Anschlusswerte& werte, int s, int anzahlAnschluesse,
                               const std::function<QString(int m)>& msnNummer)
{
    QStringList eintraege;
    if (!DienstMitAnklopfen(werte.Dienst[std::size_t(s)]))
        return eintraege;
    // Bit m - 1 stands for MSN m: mask 0x0005 ticks MSN 1 and MSN 3. An MSN that does not ring at
    // s gets no entry, even when its bit is set.
    const unsigned msnMaske = werte.AnklopfenMSN[std::size_t(s)];
    for (int m = 1; m <= 10; ++m)
        if (werte.Zuordnung[std::size_t(m)][std::size_t(s)])
            eintraege << Eintrag((msnMaske >> (m - 1)) & 1U, MSNEintrag(m, msnNummer(m)));
    const unsigned anschlussMaske = werte.AnklopfenAnschluesse[std::size_t(s)];
    for (int k = 1; k <= anzahlAnschluesse; ++k)
        if (k != s && DienstMitAnklopfen(werte.Dienst[std::size_t(k)]))
            eintraege << Eintrag((anschlussMaske >> (k - 1)) & 1U, AnschlussEintrag(Nebenstellennummer(k)));
    return eintraege;
}

QString EintragUmschalten(const QString& eintrag)
{
    const bool warGesetzt = eintrag.startsWith(Gesetzt);
    return Eintrag(!warGesetzt, eintrag.mid(1));
}

void AnklopfenUmschalten(Anschlusswerte& werte, int s, int anzahlAnschluesse, const QString& text,
                         const std::function<void(bool msn, int spalte, bool gesetzt)>& gemeldet)
{
    // The text must come without its state flag; with "1" or "0" in front no caption would match.
    const QString label = text.left(AnklopfenEintragLaenge);
    for (int m = 1; m <= 10; ++m) {
        // The cut matters for MSN 10 only, whose head "MSN 10 " loses its blank to fit six
        // characters.
        const QString kopf = QStringLiteral("MSN %1 ").arg(m).left(MSNVergleichslaenge);
        if (label.left(MSNVergleichslaenge) != kopf)
            continue;
        auto& maske = werte.AnklopfenMSN[std::size_t(s)];
        // For MSN 3 the flipped bit is 0x0004: mask 0x0005 becomes 0x0001, and the callback, run
        // after the change, gets false.
        maske ^= std::uint16_t(1U << (m - 1));
        gemeldet(true, m, (maske >> (m - 1)) & 1U);
    }
    for (int k = 1; k <= anzahlAnschluesse; ++k) {
        if (label.left(AnschlussVergleichslaenge) != AnschlussEintrag(Nebenstellennummer(k)))
            continue;
        auto& maske = werte.AnklopfenAnschluesse[std::size_t(s)];
        maske ^= std::uint8_t(1U << (k - 1));
        gemeldet(false, k, (maske >> (k - 1)) & 1U);
    }
}
