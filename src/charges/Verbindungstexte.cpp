#include "Verbindungstexte.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNameLaenge = 20;
// Number and the spaces after it fill 20 columns before a name and 24 without one, and
// the name part then ends where the completion starts, under "Einheiten".
constexpr int kNummerBreiteMitName = 20;
constexpr int kNummerBreiteOhneName = 24;
// Without a name 24 + 25 columns follow the start of the number; with one it is 20 + 3 for "  [" +
// 25 for name and padding + 1 for "]", again 49.
constexpr int kNamenBreite = 25;

// printf-style fixed point with the user's decimal sign and no group separators.
QString Festkomma(const char* format, double wert, const QLocale& locale)
{
    return QString::asprintf(format, wert).replace(u'.', locale.decimalPoint());
}

QString Dauer(const char* format, int sekunden)
{
    // 125 seconds give 2:05. For a negative value both parts carry the sign: -65 gives -1:-05.
    return QString::asprintf(format, sekunden / 60, sekunden % 60);
}

QString Leer(qsizetype anzahl)
{
    return QString(std::max<qsizetype>(anzahl, 0), u' ');
}

} // namespace

QString Zeitstempel(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

std::array<QString, 7> VerbindungsZeile(const QDateTime& beginn, int nebenstelle, const QString& nummer,
                                        const QString& name, const std::optional<Verbindungsgebuehren>& gebuehren,
                                        const QLocale& locale)
{
    std::array<QString, 7> texte{Zeitstempel(beginn), QString::number(nebenstelle), nummer, name};
    if (gebuehren) {
        texte[4] = QString::number(gebuehren->einheiten);
        texte[5] = Festkomma("%-6.2f", gebuehren->kosten, locale);
        texte[6] = Dauer("%d:%2.2d", gebuehren->sekunden);
    }
    return texte;
}

QString ProtokollBeginn(const QDateTime& beginn, int nebenstelle, const QString& nummer, const QString& name)
{
    QString zeile = Zeitstempel(beginn) + Leer(8) + QString::number(nebenstelle) + Leer(7) + nummer;
    const QString kurz = name.left(kNameLaenge);
    if (kurz.isEmpty())
        return zeile + Leer(std::max<qsizetype>(kNummerBreiteOhneName - nummer.size(), 1)) + Leer(kNamenBreite);
    // A number of 20 characters or more still gets one space, and the rest of the line then moves
    // right.
    return zeile + Leer(std::max<qsizetype>(kNummerBreiteMitName - nummer.size(), 1)) + QStringLiteral("  [") + kurz
           + u']' + Leer(kNamenBreite - kurz.size());
}

QString ProtokollAbschluss(const Verbindungsgebuehren& gebuehren, const QLocale& locale)
{
    // Each value is capped to its columns: a wider one would run into the next field, and
    // the line could no longer be read back.
    const int einheiten = std::clamp(gebuehren.einheiten, kEinheitenMin, kEinheitenMax);
    const double kosten = std::isfinite(gebuehren.kosten) ? std::clamp(gebuehren.kosten, kKostenMin, kKostenMax) : 0.0;
    const int sekunden = std::clamp(gebuehren.sekunden, kDauerMin, kDauerMax);
    return QString::asprintf("%6d", einheiten) + Festkomma("%10.2f", kosten, locale) + Dauer("%5d:%2.2d", sekunden);
}
