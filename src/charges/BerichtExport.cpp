#include "BerichtExport.h"

#include <QJsonArray>
#include <QStringList>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kZeilenende("\r\n");

QString Datum(QDate datum)
{
    // An invalid date gives an empty text, which is how an open side of the period appears in both
    // formats.
    return datum.toString(Qt::ISODate);
}

// No grouping, so that a spreadsheet reads it back as the same number.
QString Betrag(qint64 cent)
{
    // The sign is set apart because the division would lose it below one euro: -5 cents give 0 and
    // 5, written as -0,05.
    const qint64 betrag = cent < 0 ? -cent : cent;
    return QStringLiteral("%1%2,%3")
        .arg(cent < 0 ? QStringLiteral("-") : QString())
        .arg(betrag / 100)
        .arg(betrag % 100, 2, 10, QChar(u'0'));
}

QString Feld(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Quotes within the text are doubled before the outer pair goes on: a;"b" becomes "a;""b""".
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QByteArray Zeile(const QStringList& felder)
{
    QStringList quoted;
    quoted.reserve(felder.size());
    for (const QString& f : felder)
        quoted.append(Feld(f));
    return quoted.join(u';').toUtf8() + kZeilenende;
}

// These six fields must keep the order of the header row that BerichtCsv() writes above them.
QStringList SummenFelder(const QString& gruppe, const QString& eintrag, const Summen& s)
{
    return {gruppe, eintrag, QString::number(s.anrufe), QString::number(s.einheiten), Betrag(s.kostenCent),
            QString::number(s.sekunden)};
}

QJsonValue Euro(qint64 cent)
{
    // Cents turn into a floating-point number only here, on output, so no rounding builds up in
    // the sums: 1234 gives 12.34.
    return double(cent) / 100.0;
}

void SummenJson(QJsonObject& o, const Summen& s)
{
    o.insert(QStringLiteral("anrufe"), s.anrufe);
    o.insert(QStringLiteral("einheiten"), s.einheiten);
    o.insert(QStringLiteral("kosten"), Euro(s.kostenCent));
    o.insert(QStringLiteral("dauer_s"), s.sekunden);
}

} // namespace

QByteArray AnrufCsvKopf()
{
    // Ten names in the order in which AnrufCsvZeile() writes its fields; a column changed here
    // must change there too.
    return kBom
           + Zeile({QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("Nebenstelle"),
                    QStringLiteral("Rufnummer"), QStringLiteral("Name"), QStringLiteral("Einheiten"),
                    QStringLiteral("Kosten"), QStringLiteral("Dauer (s)"), QStringLiteral("Zielart"),
                    QStringLiteral("Warnung")});
}

QByteArray AnrufCsvZeile(const Anruf& anruf)
{
    const Anrufsatz& s = anruf.satz;
    const auto& g = s.gebuehren;
    // A call still waiting for its charges keeps three empty fields, so that kind and warning stay
    // in their columns.
    return Zeile({Datum(s.datum), s.zeit.toString(QStringLiteral("HH:mm:ss")), QString::number(s.nebenstelle),
                  s.rufnummer, s.name, g ? QString::number(g->einheiten) : QString(),
                  g ? Betrag(g->kostenCent) : QString(), g ? QString::number(g->sekunden) : QString(),
                  ZielartName(anruf.zielart), anruf.warnung});
}

QJsonObject AnrufJson(const Anruf& anruf)
{
    const Anrufsatz& s = anruf.satz;
    const auto& g = s.gebuehren;
    // Null tells a call without charges from one that was charged 0.
    return QJsonObject{
        {QStringLiteral("datum"), Datum(s.datum)},
        {QStringLiteral("zeit"), s.zeit.toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("nebenstelle"), s.nebenstelle},
        {QStringLiteral("rufnummer"), s.rufnummer},
        {QStringLiteral("name"), s.name},
        {QStringLiteral("einheiten"), g ? QJsonValue(g->einheiten) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("kosten"), g ? Euro(g->kostenCent) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("dauer_s"), g ? QJsonValue(g->sekunden) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("zielart"), ZielartName(anruf.zielart)},
        {QStringLiteral("warnung"), anruf.warnung},
    };
}

QByteArray BerichtCsv(const Bericht& bericht)
{
    QByteArray csv = kBom;
    csv += Zeile({QStringLiteral("Zeitraum"), Datum(bericht.von), Datum(bericht.bis)});
    csv += Zeile({QStringLiteral("Übersprungene Zeilen"), QString::number(bericht.uebersprungen)});
    csv += Zeile({QStringLiteral("korrigiert"), QString::number(bericht.korrigiert)});
    if (bericht.nichtZugeordnet) {
        for (const auto& [nebenstelle, einheiten] : *bericht.nichtZugeordnet)
            csv += Zeile({QStringLiteral("nicht zugeordnet"), QString::number(nebenstelle), QString::number(einheiten)});
    }
    csv += kZeilenende;
    csv += Zeile({QStringLiteral("Gruppe"), QStringLiteral("Eintrag"), QStringLiteral("Anrufe"),
                  QStringLiteral("Einheiten"), QStringLiteral("Kosten"), QStringLiteral("Dauer (s)")});
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen)
        csv += Zeile(SummenFelder(QStringLiteral("Nebenstelle"), QString::number(nebenstelle), summen));
    csv += Zeile(SummenFelder(QStringLiteral("Gesamt"), QString(), bericht.Gesamt()));
    for (std::size_t i = 0; i < bericht.zielarten.size(); ++i)
        csv += Zeile(SummenFelder(QStringLiteral("Zielart"), ZielartName(Zielart(i)), bericht.zielarten[i]));
    for (const Nummernsumme& n : bericht.teuerste)
        csv += Zeile(SummenFelder(QStringLiteral("Rufnummer"), n.rufnummer, n.summen));
    csv += kZeilenende;
    csv += Zeile({QStringLiteral("Auffällige Anrufe")});
    csv += AnrufCsvKopf().sliced(kBom.size());
    for (const Anruf& a : bericht.warnungen)
        csv += AnrufCsvZeile(a);
    return csv;
}

QJsonObject BerichtJson(const Bericht& bericht)
{
    QJsonArray nebenstellen;
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen) {
        QJsonObject o{{QStringLiteral("nebenstelle"), nebenstelle}};
        SummenJson(o, summen);
        nebenstellen.append(o);
    }
    QJsonArray zielarten;
    for (std::size_t i = 0; i < bericht.zielarten.size(); ++i) {
        QJsonObject o{{QStringLiteral("zielart"), ZielartName(Zielart(i))}};
        SummenJson(o, bericht.zielarten[i]);
        zielarten.append(o);
    }
    QJsonArray teuerste;
    for (const Nummernsumme& n : bericht.teuerste) {
        QJsonObject o{{QStringLiteral("rufnummer"), n.rufnummer}, {QStringLiteral("zielart"), ZielartName(n.zielart)}};
        SummenJson(o, n.summen);
        teuerste.append(o);
    }
    QJsonArray warnungen;
    for (const Anruf& a : bericht.warnungen)
        warnungen.append(AnrufJson(a));
    QJsonValue nichtZugeordnet(QJsonValue::Null);
    if (bericht.nichtZugeordnet) {
        QJsonArray liste;
        for (const auto& [nebenstelle, einheiten] : *bericht.nichtZugeordnet)
            liste.append(QJsonObject{{QStringLiteral("nebenstelle"), nebenstelle}, {QStringLiteral("einheiten"), einheiten}});
        nichtZugeordnet = liste;
    }
    return QJsonObject{
        {QStringLiteral("von"), Datum(bericht.von)},
        {QStringLiteral("bis"), Datum(bericht.bis)},
        {QStringLiteral("nebenstellen"), nebenstellen},
        {QStringLiteral("zielarten"), zielarten},
        {QStringLiteral("teuerste"), teuerste},
        {QStringLiteral("warnungen"), warnungen},
        {QStringLiteral("uebersprungen"), bericht.uebersprungen},
        {QStringLiteral("korrigiert"), bericht.korrigiert},
        {QStringLiteral("nicht_zugeordnet"), nichtZugeordnet},
    };
}
