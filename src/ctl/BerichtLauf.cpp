/*
 * Answers the commands anrufe and bericht from the call log. AusDemProtokollAusfuehren builds a
 * filter from the command line, lets BerichtLesen fill one Bericht and hands that to a single
 * output: workbook, PDF, or standard output as JSON, CSV or text. The helpers above it lay out the
 * text tables and write the PDF. PdfGewuenscht stands apart, as it works on the raw arguments
 * before anything is parsed.
 */
#include "BerichtLauf.h"

#include "Konsole.h"

#include "model/ErsetzendeDatei.h"

#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"
#include "charges/Arbeitsmappe.h"
#include "charges/Auswertung.h"
#include "charges/BerichtExport.h"
#include "charges/StatistikZuwachs.h"
#include "charges/Zahlentexte.h"
#include "model/Nebenstellen.h"
#include "printing/Gebuehrenbericht.h"
#include "resources/Meldungen.h"
#include "resources/Version.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPdfWriter>

#include <cstring>

namespace {

// Built at the first call and shared from then on, so that sums look German whatever the locale of
// the shell or of cron.
const QLocale& Deutsch()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

// The logs count in whole cents and the division happens just for display: 1234567 becomes
// 12.345,67.
QString Betrag(qint64 cent)
{
    return Deutsch().toString(double(cent) / 100.0, 'f', 2);
}

// Hours are not wrapped into days and get no leading zero: 3725 seconds give 1:02:05, and 90000
// give 25:00:00.
QString Dauer(qint64 sekunden)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sekunden / 3600)
        .arg(sekunden / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

// One line per call in fixed columns. A negative width pads on the right, so text is left-aligned
// and numbers are right-aligned; a value longer than its column is not cut but pushes the rest of
// its line to the right.
QByteArray AnrufTabelle(const std::vector<Anruf>& anrufe)
{
    QString text;
    for (const Anruf& a : anrufe) {
        const Anrufsatz& s = a.satz;
        QString zeile = QStringLiteral("%1 %2  %3  %4 %5")
                            .arg(s.datum.toString(QStringLiteral("dd.MM.yyyy")),
                                 s.zeit.toString(QStringLiteral("HH:mm:ss")))
                            .arg(s.nebenstelle)
                            .arg(s.rufnummer, -20)
                            .arg(s.name, -20);
        // A call without charges gets 26 blanks in place of the three columns, so that the next
        // column stays aligned: widths 5, 9 and 9 plus one space before each. Changing a width
        // here means changing the 26 too.
        if (const auto& g = s.gebuehren)
            zeile += QStringLiteral(" %1 %2 %3").arg(g->einheiten, 5).arg(Betrag(g->kostenCent), 9).arg(Dauer(g->sekunden), 9);
        else
            zeile += QString(26, u' ');
        zeile += QStringLiteral("  %1").arg(ZielartName(a.zielart), -8);
        // The warning comes last and has no width, as nothing has to line up behind it.
        if (!a.warnung.isEmpty())
            zeile += QStringLiteral("  ") + a.warnung;
        // Trimming takes away the padding left at the end of a line without a warning.
        text += zeile.trimmed() + u'\n';
    }
    return text.toUtf8();
}

// The widths 12, 7, 9, 11 and 10 are those of the heading in BerichtTabelle; both must change
// together.
QString SummenZeile(const QString& titel, const Summen& s)
{
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(titel, -12)
        .arg(s.anrufe, 7)
        .arg(s.einheiten, 9)
        .arg(Betrag(s.kostenCent), 11)
        .arg(Dauer(s.sekunden), 10);
}

// Two tables under the same heading: first the extensions with their total, then the same calls by
// kind of destination. The counts of conspicuous, skipped and corrected entries follow, and the
// units not assigned close the report.
QByteArray BerichtTabelle(const Bericht& b)
{
    const QString kopf = QStringLiteral("%1 %2 %3 %4 %5\n")
                             .arg(QString(), -12)
                             .arg(QStringLiteral("Anrufe"), 7)
                             .arg(QStringLiteral("Einheiten"), 9)
                             .arg(QStringLiteral("Kosten"), 11)
                             .arg(QStringLiteral("Dauer"), 10);
    // An invalid date stands for an open end of the period and is printed as a word: without a
    // start it reads "Zeitraum Anfang bis" and the end date.
    QString text = QStringLiteral("Zeitraum %1 bis %2\n\n")
                       .arg(b.von.isValid() ? b.von.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Anfang"),
                            b.bis.isValid() ? b.bis.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Ende"));
    text += kopf;
    for (const auto& [nebenstelle, summen] : b.nebenstellen)
        text += SummenZeile(QStringLiteral("NSt. %1").arg(nebenstelle), summen);
    text += SummenZeile(QStringLiteral("Summe"), b.Gesamt()) + u'\n' + kopf;
    // The index in the array is the value of the Zielart, so the order of the sums has to follow
    // that enumeration.
    for (std::size_t k = 0; k < b.zielarten.size(); ++k)
        text += SummenZeile(ZielartName(Zielart(k)), b.zielarten[k]);
    text += QStringLiteral("\nAuffällige Anrufe: %1\nÜbersprungene Zeilen: %2\n").arg(b.warnungen.size()).arg(b.uebersprungen);
    // Negative units or durations of older logs, counted as 0.
    text += QStringLiteral("korrigiert: %1\n").arg(b.korrigiert);
    // Left out when there is no such count or it is empty. The width 17 spans the columns of calls
    // and units with the space between them, 7 + 1 + 9, so the numbers end where the units above
    // end.
    if (b.nichtZugeordnet && !b.nichtZugeordnet->empty()) {
        // Under the column of the units.
        text += QStringLiteral("\n%1 %2\n").arg(QString(), -12).arg(QStringLiteral("nicht zugeordnet"), 17);
        for (const auto& [nebenstelle, einheiten] : *b.nichtZugeordnet)
            text += QStringLiteral("%1 %2\n").arg(QStringLiteral("NSt. %1").arg(nebenstelle), -12).arg(einheiten, 17);
    }
    return text.toUtf8();
}

// Empty when written; else why not.
QString PdfSchreiben(const QString& datei, const Bericht& bericht, const Einstellungen& einstellungen)
{
    GebuehrenberichtAuftrag auftrag;
    auftrag.MitRand = einstellungen.DruckenMitRand();
    auftrag.Version = ProgrammVersion;
    auftrag.Zeitpunkt = QDateTime::currentDateTime();
    auftrag.Locale = Deutsch();
    // Both bounds belong to the range, hence the <=.
    for (int n = ErsteNebenstelle; n <= LetzteNebenstelle; ++n)
        auftrag.Bezeichnungen[n] = einstellungen.Bezeichnung(n);
    // Used for a file that cannot be opened, for a failed output and for a failed move into place
    // alike.
    const QString fehler = QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(datei);
    // Written aside and moved in place: a failed run leaves no half PDF, nor kills an old one.
    ErsetzendeDatei ziel(datei);
    // When the file gives a reason of its own for the refusal, that reason goes before the general
    // message.
    if (!ziel.Oeffnen())
        return ziel.Ablehnung().isEmpty() ? fehler : ziel.Ablehnung();
    {
        // The inner block destroys the PDF writer, which still points to ziel, before Uebernehmen
        // puts the file in place. A failed output returns from here without reaching Uebernehmen.
        QPdfWriter pdf(&ziel);
        if (!GebuehrenberichtAusgeben(pdf, bericht, auftrag))
            return fehler;
    }
    return ziel.Uebernehmen() ? QString() : fehler;
}

} // namespace

// Looks for "--pdf" as a word of its own or with its value attached: the first six characters let
// "--pdf=mai.pdf" match, but not "--pdfs". After a bare "--" there are no more options, so a
// "--pdf" behind it does not count.
bool PdfGewuenscht(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    }
    return false;
}

int AusDemProtokollAusfuehren(const Aufruf& aufruf)
{
    // A null name means that no log was named, and the program's own is taken.
    const QString pfad = aufruf.protokoll.isNull() ? ProgrammPfade::DatenDatei(QStringLiteral(".log")) : aufruf.protokoll;
    const Einstellungen einstellungen(Einstellungen::IniDateinameBestimmen());
    const Zielarten zielarten(einstellungen.ZielartenAbschnitt());
    const Warnregeln regeln(einstellungen.WarnungenAbschnitt());
    const bool anrufe = aufruf.befehl == Aufruf::Befehl::Anrufe;
    // The last value is set for the list of calls, the PDF and the workbook. The text report needs
    // no single calls, since it prints only sums and counts.
    const Berichtsfilter filter{aufruf.von, aufruf.bis, aufruf.nebenstellen,
                                anrufe || !aufruf.pdf.isNull() || !aufruf.xlsx.isNull()};

    // No value means that the log could not be opened. A log that opens but holds nothing for the
    // filter still runs through to an output.
    std::optional<Bericht> bericht = BerichtLesen(pfad, filter, zielarten, regeln);
    if (!bericht)
        return Konsole::Ende({Ausgang::KeineAntwort, Meldung(MeldungDateiOeffnenFehler, pfad)});
    // The device's own count beside the log's, so that a statement can be checked against it.
    NichtZugeordnetLesen(*bericht, pfad, filter);
    // A statement and a workbook name the skipped lines themselves: a run that wrote its
    // file says nothing, so that cron has nothing to mail.
    if (bericht->uebersprungen > 0 && aufruf.pdf.isNull() && aufruf.xlsx.isNull())
        Konsole::Meldung(QStringLiteral("%1: %2 beschädigte Zeilen übersprungen").arg(pfad).arg(bericht->uebersprungen));

    // The same workbook for both: the calls of every extension beside their sums.
    if (!aufruf.xlsx.isNull()) {
        // The workbook comes before the choice of command and format, so with it neither a PDF nor
        // a table is produced.
        if (!ArbeitsmappeSchreiben(aufruf.xlsx, *bericht))
            return Konsole::Ende(
                {Ausgang::KeineAntwort, QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(aufruf.xlsx)});
        return 0;
    }
    if (anrufe) {
        // Without a matching call the output is still well-formed: JSON gives an empty array, CSV
        // the heading alone. The array is collected whole, because the output has to be one JSON
        // document.
        if (aufruf.format == Aufruf::Format::Json) {
            QJsonArray liste;
            for (const Anruf& a : bericht->anrufe)
                liste.append(AnrufJson(a));
            Konsole::Daten(QJsonDocument(liste).toJson(QJsonDocument::Indented));
        } else if (aufruf.format == Aufruf::Format::Csv) {
            QByteArray csv = AnrufCsvKopf();
            for (const Anruf& a : bericht->anrufe)
                csv += AnrufCsvZeile(a);
            Konsole::Daten(csv);
        } else {
            Konsole::Daten(AnrufTabelle(bericht->anrufe));
        }
        return 0;
    }
    if (!aufruf.pdf.isNull()) {
        // An empty text means success here, so a text that is not empty is the error to show.
        if (const QString fehler = PdfSchreiben(aufruf.pdf, *bericht, einstellungen); !fehler.isEmpty())
            return Konsole::Ende({Ausgang::KeineAntwort, fehler});
        return 0;
    }
    if (aufruf.format == Aufruf::Format::Json)
        Konsole::Daten(QJsonDocument(BerichtJson(*bericht)).toJson(QJsonDocument::Indented));
    else if (aufruf.format == Aufruf::Format::Csv)
        Konsole::Daten(BerichtCsv(*bericht));
    else
        Konsole::Daten(BerichtTabelle(*bericht));
    return 0;
}
