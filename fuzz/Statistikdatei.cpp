// The statistics file as the charge pass and the chart list read it: the reference row at
// its end and the scan of all rows for the month entries, on any file content.

#include "FuzzUmgebung.h"

#include "charges/Statistikdatei.h"
#include "StatistikKopf.h"

namespace {

// The last two lines as a plain reading of the file finds them: split at every line end
// (the one that closes the file does not count), each without its CR, at most 100 bytes;
// the second is empty when the file holds one line.
std::pair<QByteArray, QByteArray> LetzteZeilen(const QByteArray& datei)
{
    QByteArray rest = datei;
    if (rest.endsWith('\n'))
        rest.chop(1);
    const QList<QByteArray> zeilen = rest.split('\n');
    const auto ohneCr = [](QByteArray zeile) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        return zeile.left(100);
    };
    return {ohneCr(zeilen.last()), zeilen.size() > 1 ? ohneCr(zeilen[zeilen.size() - 2]) : QByteArray()};
}

void BezugPruefen(const Bezugswerte& bezug)
{
    for (int k = 1; k <= 8; ++k)
        FUZZ_PRUEFEN(bezug.Bezugsstand[k] >= 0 && bezug.Bezugsstand[k] <= 65535);
    FUZZ_PRUEFEN(bezug.Bezugssumme >= 0 && bezug.Bezugssumme <= 999999);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    Zaehlerstaende einheiten{};
    for (int k = 1; k <= 8; ++k)
        einheiten[k] = eingabe.Zahl(0, 65535);
    const int anschluesse = eingabe.Zahl(0, 9);
    const QDateTime jetzt(QDate(eingabe.Zahl(2000, 2099), eingabe.Zahl(1, 12),
                                eingabe.Zahl(1, 28)),
                          QTime(eingabe.Zahl(0, 23), eingabe.Zahl(0, 59)));
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("winquarn.dat"), inhalt);
    QFile::remove(fuzz::Arbeitsordner() + QStringLiteral("/winquarn.bak"));
    Statistikdatei statistik(pfad, fuzz::Arbeitsordner() + QStringLiteral("/winquarn.bak"));

    const AuswahlListe liste = statistik.StatistikEinlesen();
    FUZZ_PRUEFEN(liste.Eintraege.size() == liste.Zeilen.size());
    for (qsizetype i = 0; i < liste.Eintraege.size(); ++i) {
        const QString& eintrag = liste.Eintraege[i];
        bool monat = false;
        for (int m = 1; m <= 12; ++m)
            monat = monat || eintrag.startsWith(Statistikdatei::Monatsname(m) + u' ');
        FUZZ_PRUEFEN(monat);
        FUZZ_PRUEFEN(liste.Zeilen[i].size() <= 255);
    }

    const StatistikErgebnis erstes = statistik.StatistikFortschreiben(einheiten, anschluesse, jetzt);
    BezugPruefen(erstes.Bezug);
    // The reference is the last line when it is a whole row, else the line before it when
    // that one is, else nothing (all 0).
    const auto [letzte, vorletzte] = LetzteZeilen(inhalt);
    std::optional<Bezugswerte> soll = Statistikdatei::GanzeZeileLesen(QString::fromLatin1(letzte), anschluesse);
    if (!soll)
        soll = Statistikdatei::GanzeZeileLesen(QString::fromLatin1(vorletzte), anschluesse);
    FUZZ_PRUEFEN(erstes.BezugGefunden == soll.has_value());
    const Bezugswerte bezug = soll.value_or(Bezugswerte{});
    FUZZ_PRUEFEN(erstes.Bezug.Bezugsstand == bezug.Bezugsstand && erstes.Bezug.Bezugssumme == bezug.Bezugssumme);
    if (inhalt.isEmpty()) {
        // An empty file (left by a crash while it was made) gets its header and the row.
        FUZZ_PRUEFEN(erstes.Status == StatistikStatus::Angelegt);
        QFile leer(pfad);
        FUZZ_PRUEFEN(leer.open(QIODevice::ReadOnly) && leer.readAll().startsWith(kStatistikKopf));
        return 0;
    }
    FUZZ_PRUEFEN(erstes.Status == StatistikStatus::Unveraendert || erstes.Status == StatistikStatus::Angehaengt);

    QFile datei(pfad);
    FUZZ_PRUEFEN(datei.open(QIODevice::ReadOnly));
    const QByteArray danach = datei.readAll();
    datei.close();
    if (erstes.Status == StatistikStatus::Unveraendert) {
        FUZZ_PRUEFEN(danach == inhalt);
        return 0;
    }
    // Rows are only appended, each on a line of its own, and the backup holds the old file.
    FUZZ_PRUEFEN(danach.startsWith(inhalt));
    FUZZ_PRUEFEN(!erstes.SicherungFehlgeschlagen);
    QFile sicherung(fuzz::Arbeitsordner() + QStringLiteral("/winquarn.bak"));
    FUZZ_PRUEFEN(sicherung.open(QIODevice::ReadOnly) && sicherung.readAll() == inhalt);

    // The row just written is the reference of the next pass: the same counters change nothing.
    const StatistikErgebnis zweites = statistik.StatistikFortschreiben(einheiten, anschluesse, jetzt);
    FUZZ_PRUEFEN(zweites.Status == StatistikStatus::Unveraendert);
    for (int k = 1; k <= 8; ++k)
        FUZZ_PRUEFEN(zweites.Bezug.Bezugsstand[k] == einheiten[k]);
    const AuswahlListe nachher = statistik.StatistikEinlesen();
    FUZZ_PRUEFEN(!nachher.Zeilen.isEmpty());
    FUZZ_PRUEFEN(nachher.Zeilen.last() == QString::fromLatin1(Statistikdatei::Zeile(jetzt, einheiten, zweites.Bezug.Bezugssumme)));
    return 0;
}
