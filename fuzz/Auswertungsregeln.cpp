// The settings sections "Zielarten" and "Warnungen" as a hand-edited settings file holds
// them, and numbers, times and costs judged by them: a number's kind is that of the longest
// prefix that matches, a prefix the section does not name leaves the plan's kind, and the
// texts and bytes of the log come to the same kind and the same marks.

#include "FuzzUmgebung.h"

#include "charges/Warnregeln.h"
#include "charges/Zielarten.h"
#include "settings/Einstellungen.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<Zielart> Art(const QString& name)
{
    for (std::size_t i = 0; i < kAnzahlZielarten; ++i) {
        if (name.trimmed().compare(ZielartName(static_cast<Zielart>(i)), Qt::CaseInsensitive) == 0)
            return static_cast<Zielart>(i);
    }
    return std::nullopt;
}

bool NurZiffern(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    std::vector<QByteArray> nummern;
    for (int i = eingabe.Zahl(0, 4); i > 0; --i)
        nummern.push_back(fuzz::Block(eingabe.Stueck(30)));
    const QTime beginn = QTime(0, 0).addSecs(60 * eingabe.Zahl(0, 24 * 60 - 1));
    const qint64 kostenCent = eingabe.Doppelwort();
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("WinQuarn.INI"), fuzz::Block(eingabe.Alles()));
    const Einstellungen einstellungen(pfad);
    const QMap<QString, QString> zielartenAbschnitt = einstellungen.ZielartenAbschnitt();
    const Zielarten zielarten(zielartenAbschnitt);
    const Zielarten plan;
    const Warnregeln regeln(einstellungen.WarnungenAbschnitt());

    for (const QByteArray& bytes : nummern) {
        const QString nummer = QString::fromLatin1(bytes);
        const Zielart art = zielarten.Bestimmen(QStringView(nummer));
        FUZZ_PRUEFEN(art == zielarten.Bestimmen(QByteArrayView(bytes)));
        FUZZ_PRUEFEN(static_cast<std::size_t>(art) < kAnzahlZielarten);

        // The longest prefix of the section that the number starts with, dashes left out.
        const QString ziffern = QString(nummer).remove(u'-');
        qsizetype laengste = -1;
        std::optional<Zielart> sectionArt;
        for (auto it = zielartenAbschnitt.cbegin(); it != zielartenAbschnitt.cend(); ++it) {
            const QString vorwahl = it.key().trimmed().remove(u'-');
            const auto a = Art(it.value());
            if (!NurZiffern(vorwahl) || !a)
                continue;
            // A number ends its digits at the first other character.
            qsizetype n = 0;
            while (n < ziffern.size() && ziffern[n] >= u'0' && ziffern[n] <= u'9')
                ++n;
            if (ziffern.first(n).startsWith(vorwahl) && vorwahl.size() >= laengste) {
                laengste = vorwahl.size();
                sectionArt = a;
            }
        }
        if (!sectionArt)
            FUZZ_PRUEFEN(art == plan.Bestimmen(QStringView(nummer)));
        else
            FUZZ_PRUEFEN(art == *sectionArt || art == plan.Bestimmen(QStringView(nummer)));

        const QString grund = regeln.Vorwahlgrund(QStringView(nummer), art);
        FUZZ_PRUEFEN(grund == regeln.Vorwahlgrund(QByteArrayView(bytes), art));
        FUZZ_PRUEFEN(regeln.BeimBeginn(nummer, beginn, art) == regeln.Warnung(grund, beginn, std::nullopt));
        const QString warnung = regeln.Warnung(grund, beginn, Anrufgebuehren{1, kostenCent, 60});
        FUZZ_PRUEFEN(warnung.startsWith(grund));
        const QString kosten = regeln.BeiGebuehren(kostenCent);
        FUZZ_PRUEFEN(kosten.isEmpty() || warnung.endsWith(kosten));
        FUZZ_PRUEFEN(!regeln.BeimBeginn(nummer, beginn, art).isEmpty() || kosten.isEmpty() || warnung == kosten);
    }
    return 0;
}
