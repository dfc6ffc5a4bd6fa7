/*
 * Turns status, overview, charges and speed-dial rows into finished bytes for printing. JSON is
 * built directly as objects and arrays, while CSV and tables are first collected as rows of text,
 * heading included, and then laid out by one shared function each. Amounts of money pass through
 * one rounding step, so the formats agree to the cent. The functions keep no state and can be
 * called in any order; the text is joined as QString and becomes UTF-8 only at the end.
 */
#include "Ausgabe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Money has two decimals; the binary fraction of a product of prices must not show.
double Cent(double betrag)
{
    // Scaled to whole cents, rounded and scaled back: 0.1 * 3 is held as 0.30000000000000004,
    // becomes 30 cents and is then printed in JSON as 0.3.
    return std::round(betrag * 100.0) / 100.0;
}

// QString::number ignores the locale and writes a dot without grouping, so replacing that one
// character is enough: 1234.5 gives "1234,50".
QString Komma(double betrag)
{
    return QString::number(Cent(betrag), 'f', 2).replace(u'.', u',');
}

// An empty list stays an empty array, so a script can loop over the key without testing for it
// first.
QJsonArray Zahlen(const QList<int>& liste)
{
    QJsonArray a;
    for (int z : liste)
        a.append(z);
    return a;
}

// The comma joins numbers within one cell: 11 and 12 give "11,12". It does not clash with the
// semicolon between CSV fields, so such a cell needs no quotes. An empty list gives an empty cell.
QString Liste(const QList<int>& liste)
{
    QStringList texte;
    for (int z : liste)
        texte.append(QString::number(z));
    return texte.join(u',');
}

QByteArray Json(const QJsonObject& objekt)
{
    return QJsonDocument(objekt).toJson(QJsonDocument::Indented);
}

QByteArray Json(const QJsonArray& liste)
{
    return QJsonDocument(liste).toJson(QJsonDocument::Indented);
}

// A spreadsheet takes the file as UTF-8 only with the mark, and its rows with CR LF.
QByteArray Csv(const QList<QStringList>& zeilen)
{
    QByteArray csv("\xEF\xBB\xBF");
    for (const QStringList& zeile : zeilen) {
        QStringList felder;
        for (QString feld : zeile) {
            // A field holding the separator, a quote or a line break is put in quotes and its own
            // quotes are doubled: a;b"c becomes "a;b""c". The loop variable is a copy because
            // replace changes it in place.
            if (feld.contains(u';') || feld.contains(u'"') || feld.contains(u'\n'))
                feld = u'"' + feld.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            felder.append(feld);
        }
        csv += felder.join(u';').toUtf8() + "\r\n";
    }
    return csv;
}

// Columns padded to their widest cell; the last column is not padded.
QByteArray Tabelle(const QList<QStringList>& zeilen)
{
    // The first pass measures and the second writes, since the widest cell of a column may stand
    // in the last row. Heading rows count like the others.
    QList<int> breiten;
    for (const QStringList& zeile : zeilen)
        for (int i = 0; i < zeile.size(); ++i) {
            // The index rises by one from zero, so a single new entry is enough to make room for
            // the next column.
            if (breiten.size() <= i)
                breiten.append(0);
            // Widths are counted in QString characters, not UTF-8 bytes; otherwise a cell with an
            // umlaut would push the following columns out of line.
            breiten[i] = std::max(breiten[i], int(zeile[i].size()));
        }
    QByteArray text;
    for (const QStringList& zeile : zeilen) {
        QString z;
        // Two more than the widest cell keeps neighbouring columns apart: a column with "Nst." and
        // "11" is 4 wide and padded to 6. The last cell is judged by its own row.
        for (int i = 0; i < zeile.size(); ++i)
            z += i + 1 < zeile.size() ? zeile[i].leftJustified(breiten[i] + 2) : zeile[i];
        // When the last cell is empty, the padding of the one before it would remain at the end of
        // the line; trimming removes it. It trims the front as well, so a row must not begin with
        // an empty cell.
        text += z.trimmed().toUtf8() + '\n';
    }
    return text;
}

QString EinAus(bool ein)
{
    return ein ? QStringLiteral("ein") : QStringLiteral("aus");
}

} // namespace

namespace Ausgabe {

// The keys are what scripts rely on; QJsonObject sorts them by name, so the order written here
// does not show in the output. Before the first read letztes_lesen is null rather than absent.
QByteArray StatusJson(const AnlagenStatus& s)
{
    return Json(QJsonObject{
        {QStringLiteral("anschluss"), s.anschluss},
        {QStringLiteral("geraet"), s.geraet},
        {QStringLiteral("firmware"), s.firmware},
        {QStringLiteral("nebenstellen"), s.nebenstellen},
        {QStringLiteral("diagnose"), s.diagnose},
        {QStringLiteral("auftrag"), s.auftragLaeuft},
        {QStringLiteral("passwort"), s.passwort},
        {QStringLiteral("letztes_lesen"),
         s.letztesLesen.isValid() ? QJsonValue(s.letztesLesen.toString(Qt::ISODate)) : QJsonValue()},
    });
}

// Built as a table of two columns without a heading. The longest label, "Zuletzt gelesen:", has 16
// characters, so the values start after 18. Unknown values are spelled out here, where the JSON
// has an empty firmware or null.
QByteArray StatusTabelle(const AnlagenStatus& s)
{
    return Tabelle({
        {QStringLiteral("Schnittstelle:"), QStringLiteral("%1 (%2)").arg(s.anschluss, s.geraet)},
        {QStringLiteral("Firmware:"), s.firmware.isEmpty() ? QStringLiteral("unbekannt") : s.firmware},
        {QStringLiteral("Nebenstellen:"), QString::number(s.nebenstellen)},
        {QStringLiteral("Diagnosemodus:"), EinAus(s.diagnose)},
        {QStringLiteral("Auftrag läuft:"), s.auftragLaeuft ? QStringLiteral("ja") : QStringLiteral("nein")},
        {QStringLiteral("Paßwort:"), s.passwort ? QStringLiteral("gesetzt") : QStringLiteral("keines")},
        {QStringLiteral("Zuletzt gelesen:"), s.letztesLesen.isValid()
                                                 ? QLocale(QLocale::German).toString(s.letztesLesen, QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                                 : QStringLiteral("noch nicht")},
    });
}

// The lists of numbers stay arrays of numbers instead of the joined text of the table, so a script
// need not split them.
QByteArray UebersichtJson(const AnlagenUebersicht& u)
{
    QJsonArray msns;
    for (const MsnEintrag& m : u.msns)
        msns.append(QJsonObject{{QStringLiteral("nr"), m.nr},
                                {QStringLiteral("rufnummer"), m.rufnummer},
                                {QStringLiteral("rhythmus"), m.rhythmus},
                                {QStringLiteral("nebenstellen"), Zahlen(m.nebenstellen)}});
    QJsonArray nebenstellen;
    for (const NebenstellenEintrag& n : u.nebenstellen)
        nebenstellen.append(QJsonObject{{QStringLiteral("nebenstelle"), n.nebenstelle},
                                        {QStringLiteral("bezeichnung"), n.bezeichnung},
                                        {QStringLiteral("msn"), Zahlen(n.msn)},
                                        {QStringLiteral("umleitung"), n.umleitung},
                                        {QStringLiteral("berechtigung"), n.berechtigung},
                                        {QStringLiteral("dienst"), n.dienst},
                                        {QStringLiteral("anklopfen_nebenstellen"), Zahlen(n.anklopfenNebenstellen)},
                                        {QStringLiteral("anklopfen_msn"), Zahlen(n.anklopfenMsn)}});
    return Json(QJsonObject{{QStringLiteral("protokoll"), u.protokoll},
                            {QStringLiteral("anschlussart"), u.anschlussart},
                            {QStringLiteral("firmware"), u.firmware},
                            {QStringLiteral("msn"), msns},
                            {QStringLiteral("nebenstellen"), nebenstellen}});
}

// Three tables separated by blank lines. Each is measured on its own, so a long name among the
// extensions does not widen the columns of the numbers above.
QByteArray UebersichtTabelle(const AnlagenUebersicht& u)
{
    QByteArray text = Tabelle({{QStringLiteral("Protokoll:"), u.protokoll},
                               {QStringLiteral("Anschlußart:"), u.anschlussart},
                               {QStringLiteral("Firmware:"), u.firmware}});
    QList<QStringList> msns{{QStringLiteral("MSN"), QStringLiteral("Rufnummer"), QStringLiteral("Rufrhythmus"),
                             QStringLiteral("Nebenstellen")}};
    for (const MsnEintrag& m : u.msns)
        msns.append({QString::number(m.nr), m.rufnummer, m.rhythmus, Liste(m.nebenstellen)});
    QList<QStringList> nebenstellen{{QStringLiteral("Nst."), QStringLiteral("Bezeichnung"), QStringLiteral("MSN"),
                                     QStringLiteral("Umleitung"), QStringLiteral("Berechtigung"),
                                     QStringLiteral("Dienst"), QStringLiteral("Anklopfen")}};
    for (const NebenstellenEintrag& n : u.nebenstellen) {
        // Both kinds of call waiting share one cell, and a kind without entries leaves no trace:
        // extensions 11 and 12 with MSN 2 give "11,12; MSN 2", MSN 2 alone gives "MSN 2".
        QStringList anklopfen;
        if (!n.anklopfenNebenstellen.isEmpty())
            anklopfen.append(Liste(n.anklopfenNebenstellen));
        if (!n.anklopfenMsn.isEmpty())
            anklopfen.append(QStringLiteral("MSN ") + Liste(n.anklopfenMsn));
        nebenstellen.append({QString::number(n.nebenstelle), n.bezeichnung, Liste(n.msn), n.umleitung,
                             n.berechtigung, n.dienst, anklopfen.join(QStringLiteral("; "))});
    }
    return text + '\n' + Tabelle(msns) + '\n' + Tabelle(nebenstellen);
}

// The total is taken from the given state and rounded by itself, not added up from the rounded
// rows.
QByteArray GebuehrenJson(const GebuehrenStand& stand)
{
    QJsonArray nebenstellen;
    for (const GebuehrenEintrag& e : stand.nebenstellen)
        nebenstellen.append(QJsonObject{{QStringLiteral("nebenstelle"), e.nebenstelle},
                                        {QStringLiteral("bezeichnung"), e.bezeichnung},
                                        {QStringLiteral("einheiten"), e.einheiten},
                                        {QStringLiteral("kosten"), Cent(e.kosten)}});
    return Json(QJsonObject{{QStringLiteral("nebenstellen"), nebenstellen},
                            {QStringLiteral("summe"), QJsonObject{{QStringLiteral("einheiten"), stand.summeEinheiten},
                                                                  {QStringLiteral("kosten"), Cent(stand.summeKosten)}}}});
}

// The total is an ordinary last row whose empty second field keeps the columns in place: 12 units
// costing 1.44 give "Summe;;12;1,44". The decimal comma needs no quotes.
QByteArray GebuehrenCsv(const GebuehrenStand& stand)
{
    QList<QStringList> zeilen{{QStringLiteral("Nebenstelle"), QStringLiteral("Bezeichnung"),
                               QStringLiteral("Einheiten"), QStringLiteral("Kosten")}};
    for (const GebuehrenEintrag& e : stand.nebenstellen)
        zeilen.append({QString::number(e.nebenstelle), e.bezeichnung, QString::number(e.einheiten), Komma(e.kosten)});
    zeilen.append({QStringLiteral("Summe"), QString(), QString::number(stand.summeEinheiten), Komma(stand.summeKosten)});
    return Csv(zeilen);
}

// An extension without a name shows a dash here, while JSON and CSV leave the name empty.
QByteArray GebuehrenTabelle(const GebuehrenStand& stand)
{
    QList<QStringList> zeilen{{QStringLiteral("Nst."), QStringLiteral("Bezeichnung"), QStringLiteral("Einheiten"),
                               QStringLiteral("Kosten")}};
    for (const GebuehrenEintrag& e : stand.nebenstellen)
        zeilen.append({QString::number(e.nebenstelle), e.bezeichnung.isEmpty() ? QStringLiteral("-") : e.bezeichnung,
                       QString::number(e.einheiten), Komma(e.kosten)});
    zeilen.append({QStringLiteral("Summe"), QString(), QString::number(stand.summeEinheiten), Komma(stand.summeKosten)});
    return Tabelle(zeilen);
}

// Every given row is written, even one without number and name; only the table leaves such rows
// out.
QByteArray KurzwahlenJson(const QList<KurzwahlZeile>& zeilen)
{
    QJsonArray liste;
    for (const KurzwahlZeile& z : zeilen)
        liste.append(QJsonObject{{QStringLiteral("nr"), z.nr},
                                 {QStringLiteral("bezeichnung"), z.bezeichnung},
                                 {QStringLiteral("rufnummer"), z.rufnummer},
                                 {QStringLiteral("gespeichert"), z.gespeichert},
                                 {QStringLiteral("kurzwahl"), Zahlen(z.kurzwahl)},
                                 {QStringLiteral("babyruf"), Zahlen(z.babyruf)},
                                 {QStringLiteral("wahlsperre"), z.wahlsperre}});
    return Json(liste);
}

// Has the same fields as the JSON, with lists joined into one cell and the dialling lock as "ja"
// or "nein".
QByteArray KurzwahlenCsv(const QList<KurzwahlZeile>& zeilen)
{
    QList<QStringList> csv{{QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Rufnummer"),
                            QStringLiteral("Gespeicherte Rufnummer"), QStringLiteral("Kurzwahl"),
                            QStringLiteral("Babyruf"), QStringLiteral("Wahlsperre")}};
    for (const KurzwahlZeile& z : zeilen)
        csv.append({QString::number(z.nr), z.bezeichnung, z.rufnummer, z.gespeichert, Liste(z.kurzwahl),
                    Liste(z.babyruf), z.wahlsperre ? QStringLiteral("ja") : QStringLiteral("nein")});
    return Csv(csv);
}

QByteArray KurzwahlenTabelle(const QList<KurzwahlZeile>& zeilen)
{
    QList<QStringList> tabelle{{QStringLiteral("Nr"), QStringLiteral("Rufnummer"), QStringLiteral("Bezeichnung"),
                                QStringLiteral("Kurzwahl"), QStringLiteral("Babyruf"), QStringLiteral("Wahlsperre")}};
    // A row needs a number or a name to be shown. One that has only a stored number is left out
    // too, as this table has no column for that number.
    for (const KurzwahlZeile& z : zeilen)
        if (!z.rufnummer.isEmpty() || !z.bezeichnung.isEmpty())
            tabelle.append({QString::number(z.nr), z.rufnummer, z.bezeichnung, Liste(z.kurzwahl), Liste(z.babyruf),
                            z.wahlsperre ? QStringLiteral("ja") : QString()});
    return Tabelle(tabelle);
}

} // namespace Ausgabe
