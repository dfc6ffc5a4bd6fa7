/*
 * Reads the warning rules from the settings once, in the constructor, and afterwards only answers
 * questions about calls. Grund tests the prefixes for both kinds of number text, and Warnung adds
 * the night and cost reasons to its result. BeimBeginn runs the same path without charges, so the
 * cost rule stays silent there. An empty text means that no rule applies.
 */
#include "Warnregeln.h"

#include "Zahlentexte.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kVorgabeVorwahlen = QStringLiteral("0900;0137;118;00");

std::optional<QString> Wert(const QMap<QString, QString>& abschnitt, QStringView schluessel)
{
    // The map's own lookup respects case, hence the walk over all keys. A missing key gives
    // nullopt, a key without a value an empty text; only the former brings in the default
    // prefixes.
    for (auto it = abschnitt.cbegin(); it != abschnitt.cend(); ++it) {
        if (QStringView(it.key()).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return it.value().trimmed();
    }
    return std::nullopt;
}

QTime Uhrzeit(QStringView text)
{
    return QTime::fromString(text.trimmed().toString(), QStringLiteral("H:mm"));
}

char16_t Zeichen(QChar c)
{
    return c.unicode();
}

char16_t Zeichen(char c)
{
    // Without the cast a byte above 127 could be negative and turn into a different character.
    return static_cast<unsigned char>(c);
}

// The dialled digits start with the prefix; dashes in the number do not count.
template <typename Text>
bool BeginntMit(const Text& rufnummer, QStringView vorwahl)
{
    qsizetype v = 0;
    for (const auto zeichen : rufnummer) {
        if (v == vorwahl.size())
            break;
        const char16_t c = Zeichen(zeichen);
        // Skipping dashes lets "0-137" match the prefix 0137. A number that ends before the prefix
        // does is no match.
        if (c == u'-')
            continue;
        if (c != vorwahl[v].unicode())
            return false;
        ++v;
    }
    return v == vorwahl.size();
}

void Anfuegen(QString& gruende, const QString& grund)
{
    if (!gruende.isEmpty())
        gruende += QStringLiteral(", ");
    gruende += grund;
}

} // namespace

Warnregeln::Warnregeln(const QMap<QString, QString>& abschnitt)
{
    for (const QString& v : Wert(abschnitt, u"Vorwahlen").value_or(kVorgabeVorwahlen).split(u';')) {
        const QString vorwahl = v.trimmed().remove(u'-');
        // An empty prefix would match every number in BeginntMit.
        if (!vorwahl.isEmpty())
            vorwahlen_.append(vorwahl);
    }

    if (const auto bereich = Wert(abschnitt, u"Nachts")) {
        const qsizetype strich = bereich->indexOf(u'-');
        // Without a dash strich is -1; the clamp keeps first() in range, and the rule then stays
        // off because strich > 0 fails.
        const QTime von = Uhrzeit(QStringView(*bereich).first(std::max<qsizetype>(strich, 0)));
        const QTime bis = Uhrzeit(QStringView(*bereich).sliced(strich + 1));
        // Equal ends are refused, as Nachts would take them for the whole day.
        if (strich > 0 && von.isValid() && bis.isValid() && von != bis)
            nachts_ = Nachtbereich{von, bis};
    }

    if (const auto betrag = Wert(abschnitt, u"Kosten ab")) {
        bool ok = false;
        const double wert = QString(*betrag).replace(u',', u'.').toDouble(&ok);
        // The upper bound keeps the amount in cents well inside 64 bits. Rounding matters: 4.35 *
        // 100 is slightly below 435 as a double and would be cut to 434.
        if (ok && std::isfinite(wert) && wert > 0 && wert < 1e12) {
            kostenAbCent_ = std::llround(wert * 100);
            // The limit as the settings file writes amounts.
            kostenGrund_ = QStringLiteral("Kosten ab ")
                           + Zahlentexte::Festkomma(double(*kostenAbCent_) / 100.0, 0, QLocale(QLocale::German, QLocale::Germany));
        }
    }
}

bool Warnregeln::Nachts(QTime zeit) const
{
    if (!nachts_ || !zeit.isValid())
        return false;
    if (nachts_->von < nachts_->bis)
        return zeit >= nachts_->von && zeit < nachts_->bis;
    // For 22:00 to 06:00 the first test accepts 23:30 and the second 05:59, while 06:00 fails
    // both.
    return zeit >= nachts_->von || zeit < nachts_->bis;
}

QString Warnregeln::BeimBeginn(QStringView rufnummer, QTime beginn, Zielart art) const
{
    return Warnung(Vorwahlgrund(rufnummer, art), beginn, std::nullopt);
}

QString Warnregeln::Vorwahlgrund(QStringView rufnummer, Zielart art) const
{
    return Grund(rufnummer, art);
}

QString Warnregeln::Vorwahlgrund(QByteArrayView rufnummer, Zielart art) const
{
    return Grund(rufnummer, art);
}

template <typename Text>
QString Warnregeln::Grund(const Text& rufnummer, Zielart art) const
{
    // The first matching prefix in settings order decides, so where prefixes overlap their order
    // picks the one named. The kind of destination only chooses the wording; without a matching
    // prefix it gives no reason.
    for (const QString& vorwahl : vorwahlen_) {
        if (!BeginntMit(rufnummer, vorwahl))
            continue;
        if (art == Zielart::Sonder)
            return QStringLiteral("Sonderrufnummer");
        if (art == Zielart::Ausland)
            return QStringLiteral("Auslandsgespräch");
        return QStringLiteral("Vorwahl ") + vorwahl;
    }
    return {};
}

QString Warnregeln::BeiGebuehren(qint64 kostenCent) const
{
    // The limit itself counts: at 500 cents a call of exactly 500 is marked.
    if (!kostenAbCent_ || kostenCent < *kostenAbCent_)
        return {};
    return kostenGrund_;
}

QString Warnregeln::Warnung(const QString& vorwahlgrund, QTime beginn,
                            const std::optional<Anrufgebuehren>& gebuehren) const
{
    // The order is fixed as prefix, night, costs, for example "Sonderrufnummer, nachts, Kosten ab
    // 5,00".
    QString gruende = vorwahlgrund;
    if (Nachts(beginn))
        Anfuegen(gruende, QStringLiteral("nachts"));
    if (gebuehren && kostenAbCent_ && gebuehren->kostenCent >= *kostenAbCent_)
        Anfuegen(gruende, kostenGrund_);
    return gruende;
}
