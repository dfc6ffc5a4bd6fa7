#include "Statistikdatei.h"

#include "DateiAnlegen.h"
#include "Zahlentexte.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

constexpr qint64 kEndeBlock = 4096;
constexpr qint64 kKopierBlock = 64 * 1024;
constexpr qsizetype kBezugszeileMax = 100;
constexpr qsizetype kLeseZeileMax = 255;
constexpr int kZaehlerMax = 65535;
const QByteArray kZeilenende = QByteArrayLiteral("\r\n");

// Rows hold only ASCII; Latin-1 keeps one character per byte, so positions in the
// decoded text are byte positions even in a damaged line.
QString Text(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// The three header lines with their line ends.
QByteArray Kopf()
{
    const QByteArray linie(Statistikdatei::ZeilenLaenge, '=');
    return linie + kZeilenende
           + QByteArrayLiteral("|       Datum      |   21  |   22  |   23  |   24  |   25  |"
                               "   26  |   27  |   28  | Summe |")
           + kZeilenende + linie + kZeilenende;
}

struct Dateiende
{
    // The last two lines, at most their first 100 bytes each, without line ends; the
    // second is empty when the file holds one line.
    QByteArray LetzteZeile;
    QByteArray VorletzteZeile;
    bool MitZeilenende = true; // the file is empty or ends with a line end
};

QByteArray OhneCR(const QByteArray& daten, qsizetype anfang, qsizetype ende)
{
    if (ende > anfang && daten[ende - 1] == '\r')
        --ende;
    return daten.mid(anfang, std::min(ende - anfang, kBezugszeileMax));
}

// The last two lines, found by reading backwards from the end in growing blocks: a normal
// file needs one small read however many rows it holds.
std::optional<Dateiende> DateiendeLesen(QFile& datei)
{
    const qint64 groesse = datei.size();
    for (qint64 block = kEndeBlock;; block *= 2) {
        const qint64 von = std::max<qint64>(0, groesse - block);
        if (!datei.seek(von))
            return std::nullopt;
        const QByteArray daten = datei.read(groesse - von);
        if (daten.size() != groesse - von)
            return std::nullopt;

        qsizetype ende = daten.size();
        const bool zeilenende = ende > 0 && daten[ende - 1] == '\n';
        if (zeilenende)
            --ende;
        qsizetype anfang = ende;
        while (anfang > 0 && daten[anfang - 1] != '\n')
            --anfang;
        qsizetype davor = anfang > 0 ? anfang - 1 : 0;
        while (davor > 0 && daten[davor - 1] != '\n')
            --davor;
        if (davor == 0 && von > 0)
            continue; // a line starts before this block
        Dateiende e{OhneCR(daten, anfang, ende), {}, zeilenende || groesse == 0};
        if (anfang > 0)
            e.VorletzteZeile = OhneCR(daten, davor, anfang - 1);
        return e;
    }
}

bool Ziffern(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number right-aligned in its field, blanks before it and nothing else.
std::optional<int> Feldzahl(QStringView feld)
{
    qsizetype i = 0;
    while (i < feld.size() && feld[i] == u' ')
        ++i;
    const QStringView ziffern = feld.sliced(i);
    if (!Ziffern(ziffern))
        return std::nullopt;
    return ziffern.toInt();
}

QByteArray Rechtsbuendig(int wert, int breite)
{
    return QByteArray::number(wert).rightJustified(breite, ' ');
}

int Monat(QStringView zeile)
{
    if (zeile.size() < 6 || zeile[5] < u'0' || zeile[5] > u'9')
        return 0;
    const int monat = Zahlentexte::ZiffernfeldLesen(zeile, 6, 7);
    return monat >= 1 && monat <= 12 ? monat : 0;
}

} // namespace

Statistikdatei::Statistikdatei(QString dateiname, QString sicherungsname)
    : dateiname_(std::move(dateiname))
    , sicherungsname_(std::move(sicherungsname))
{
}

QString Statistikdatei::Monatsname(int monat)
{
    static const std::array<QString, 12> namen = {
        QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),
        QStringLiteral("April"),     QStringLiteral("Mai"),     QStringLiteral("Juni"),
        QStringLiteral("Juli"),      QStringLiteral("August"),  QStringLiteral("September"),
        QStringLiteral("Oktober"),   QStringLiteral("November"), QStringLiteral("Dezember")};
    return monat >= 1 && monat <= 12 ? namen[static_cast<std::size_t>(monat - 1)] : QString();
}

QByteArray Statistikdatei::Zeile(const QDateTime& zeitpunkt, const Zaehlerstaende& einheiten, int summe)
{
    // The pictures are fixed; plain QDate/QTime formatting keeps the digits ASCII so
    // that the file reads back digit by digit under any regional settings.
    QByteArray zeile = "| " + zeitpunkt.date().toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + ' '
                       + zeitpunkt.time().toString(QStringLiteral("HH:mm")).toLatin1() + " |";
    for (int k = 1; k <= 8; ++k)
        zeile += Rechtsbuendig(einheiten[k], 6) + " |";
    zeile += Rechtsbuendig(summe, 6) + " |";
    return zeile;
}

std::optional<Bezugswerte> Statistikdatei::GanzeZeileLesen(QStringView z, int anzahlAnschluesse)
{
    if (z.size() != ZeilenLaenge || !z.startsWith(u"| ") || z[4] != u'.' || z[7] != u'.' || z[12] != u' '
        || z[15] != u':' || z.sliced(18, 2) != u" |" || !Ziffern(z.sliced(2, 2)) || !Ziffern(z.sliced(5, 2))
        || !Ziffern(z.sliced(8, 4)) || !Ziffern(z.sliced(13, 2)) || !Ziffern(z.sliced(16, 2)))
        return std::nullopt;
    std::array<int, 10> felder{};
    for (int f = 1; f <= 9; ++f) {
        const qsizetype anfang = 20 + 8 * (f - 1);
        const std::optional<int> wert = Feldzahl(z.sliced(anfang, 6));
        if (!wert || z.sliced(anfang + 6, 2) != u" |" || (f <= 8 && *wert > kZaehlerMax))
            return std::nullopt;
        felder[static_cast<std::size_t>(f)] = *wert;
    }
    Bezugswerte bezug;
    int vorhanden = 0;
    int alle = 0;
    for (int k = 1; k <= 8; ++k) {
        bezug.Bezugsstand[static_cast<std::size_t>(k)] = felder[static_cast<std::size_t>(k)];
        alle += felder[static_cast<std::size_t>(k)];
        if (k <= anzahlAnschluesse)
            vorhanden += felder[static_cast<std::size_t>(k)];
    }
    bezug.Bezugssumme = felder[9];
    // A row written while another device hung on the port totals its own extensions.
    if (bezug.Bezugssumme != vorhanden && bezug.Bezugssumme != alle)
        return std::nullopt;
    return bezug;
}

Bezugswerte Statistikdatei::BezugLesen(QStringView zeile)
{
    Bezugswerte bezug;
    for (int k = 1; k <= 8; ++k) {
        const int wert = Zahlentexte::ZaehlerLesen(zeile, k);
        bezug.Bezugsstand[k] = wert <= kZaehlerMax ? wert : 0;
    }
    bezug.Bezugssumme = Zahlentexte::ZiffernfeldLesen(zeile, 85, 90);
    return bezug;
}

void Statistikdatei::Fehler(StatistikErgebnis& ergebnis, StatistikStatus status)
{
    ergebnis.Status = status;
    ergebnis.MeldungFaellig = !std::exchange(fehlerGemeldet_, true);
}

bool Statistikdatei::SicherungAnlegen() const
{
    // Copied beside the old backup and renamed over it, so that a failed copy leaves the
    // previous backup whole.
    QFile quelle(dateiname_);
    QSaveFile ziel(sicherungsname_);
    if (!quelle.open(QIODevice::ReadOnly) || !ziel.open(QIODevice::WriteOnly))
        return false;
    while (!quelle.atEnd()) {
        const QByteArray block = quelle.read(kKopierBlock);
        if (block.isEmpty() || ziel.write(block) != block.size()) {
            ziel.cancelWriting();
            return false;
        }
    }
    // On the disk before it takes the old backup's place, or a power cut could leave an
    // empty backup where a whole one was.
    if (!ziel.flush() || ::fsync(ziel.handle()) != 0) {
        ziel.cancelWriting();
        return false;
    }
    return ziel.commit();
}

StatistikErgebnis Statistikdatei::StatistikFortschreiben(const Zaehlerstaende& einheiten,
                                                         int anzahlAnschluesse, const QDateTime& jetzt)
{
    StatistikErgebnis ergebnis;
    int summe = 0;
    for (int k = 1; k <= std::clamp(anzahlAnschluesse, 0, 8); ++k)
        summe += einheiten[k];

    QFile datei(dateiname_);
    QByteArray schreiben;

    if (!QFileInfo::exists(dateiname_)) {
        // Created whole or not at all: a file left empty by a crash would go on without
        // its header.
        if (DateiAnlegen(dateiname_, Kopf() + Zeile(jetzt, einheiten, summe) + kZeilenende)
            != AnlegenErgebnis::Angelegt)
            Fehler(ergebnis, StatistikStatus::Schreibfehler);
        else
            ergebnis.Status = StatistikStatus::Angelegt;
        return ergebnis;
    }
    if (QFileInfo(dateiname_).size() == 0) {
        // An empty file holds no history (an earlier version could leave one so when it
        // crashed while creating it): it gets its header, and no backup replaces the last
        // good one with nothing.
        schreiben = Kopf();
        ergebnis.Status = StatistikStatus::Angelegt;
    } else {
        if (!datei.open(QIODevice::ReadOnly)) {
            // Recreating it would throw away the whole history.
            Fehler(ergebnis, StatistikStatus::NichtLesbar);
            return ergebnis;
        }
        const std::optional<Dateiende> ende = DateiendeLesen(datei);
        datei.close();
        if (!ende) {
            Fehler(ergebnis, StatistikStatus::NichtLesbar);
            return ergebnis;
        }
        // A cut or damaged last row is no reference: the row before it is, or else the
        // first read of the run.
        std::optional<Bezugswerte> bezug = GanzeZeileLesen(Text(ende->LetzteZeile), anzahlAnschluesse);
        if (!bezug) {
            ergebnis.Uebersprungen = ende->LetzteZeile.startsWith('|') ? 1 : 0;
            bezug = GanzeZeileLesen(Text(ende->VorletzteZeile), anzahlAnschluesse);
        }
        ergebnis.BezugGefunden = bezug.has_value();
        ergebnis.Bezug = bezug.value_or(Bezugswerte{});
        if (bezug && ergebnis.Bezug.Bezugssumme == summe)
            return ergebnis;
        if (std::exchange(sicherungFaellig_, false))
            ergebnis.SicherungFehlgeschlagen = !SicherungAnlegen();
        // A last line without its line end would swallow the new row.
        if (!ende->MitZeilenende)
            schreiben = kZeilenende;
        ergebnis.Status = StatistikStatus::Angehaengt;
    }

    // One write, cut back when it fails: the row is whole or absent, also on a full disk.
    schreiben += Zeile(jetzt, einheiten, summe) + kZeilenende;
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        Fehler(ergebnis, StatistikStatus::Schreibfehler);
        return ergebnis;
    }
    const AnhaengenErgebnis angehaengt = GanzAnhaengen(datei.handle(), schreiben);
    if (angehaengt != AnhaengenErgebnis::Angehaengt) {
        Fehler(ergebnis, angehaengt == AnhaengenErgebnis::Voll ? StatistikStatus::Voll : StatistikStatus::Schreibfehler);
        return ergebnis;
    }
    return ergebnis;
}

AuswahlListe Statistikdatei::StatistikEinlesen() const
{
    AuswahlListe liste;
    QFile datei(dateiname_);
    if (!datei.open(QIODevice::ReadOnly))
        return liste;

    const auto eintrag = [](int monat, const QString& zeile) {
        return Monatsname(monat) + u' ' + zeile.mid(8, 4);
    };

    int m = 0;      // month of the run being collected
    QString p;      // the line before
    QString zeile;
    while (!datei.atEnd()) {
        QByteArray bytes = datei.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        zeile = Text(bytes.left(kLeseZeileMax));

        if (m == 0)
            p = zeile;
        if (const int r = Monat(zeile)) {
            if (m == 0) {
                p = zeile;
                m = r;
            }
            if (r != m) {
                liste.Anhaengen(eintrag(m, p), p);
                m = r;
            }
        }
        p = zeile;
    }
    if (const int r = Monat(zeile))
        liste.Anhaengen(eintrag(r, zeile), zeile);
    return liste;
}
