/*
 * Turns a finished Bericht into an xlsx workbook through libxlsxwriter and puts it in place of the
 * target only once it is complete. Schreiben builds the workbook: formats first, then the overview
 * sheet, a sheet per extension and the sheet of warnings. Each sheet is filled through a Blatt,
 * which notes the widest text of every column as cells are written and applies the widths in
 * Abschliessen, so that call comes last. ArbeitsmappeSchreiben wraps this with a scratch file, its
 * permissions and the final rename.
 */
#include "Arbeitsmappe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Widths in characters; a column is as wide as its longest text and a little more.
constexpr double kRand = 2.0;
// The lengths of "dd.mm.yyyy" and "hh:mm:ss": these cells hold numbers, so their width follows
// from the format and not from the value.
constexpr double kDatumBreite = 10;
constexpr double kZeitBreite = 8;

// The workbook owns the formats and frees them with itself; the pointers are good only for sheets
// of the same workbook and only while it is open.
struct Formate
{
    lxw_format* kopf = nullptr;
    lxw_format* fett = nullptr;
    lxw_format* datum = nullptr;
    lxw_format* zeit = nullptr;
    lxw_format* dauer = nullptr;
    lxw_format* euro = nullptr;
    lxw_format* euroFett = nullptr;
    lxw_format* dauerFett = nullptr;
    lxw_format* ganzzahlFett = nullptr;
};

// A null zahlenformat keeps the library's general number format.
lxw_format* Format(lxw_workbook* mappe, const char* zahlenformat, bool fett)
{
    lxw_format* f = workbook_add_format(mappe);
    if (zahlenformat)
        format_set_num_format(f, zahlenformat);
    if (fett)
        format_set_bold(f);
    return f;
}

Formate FormateAnlegen(lxw_workbook* mappe)
{
    // The euro after the amount, as German spreadsheets show it; [h] lets a talk time run
    // past 24 hours.
    constexpr const char* kEuro = "#,##0.00 [$€-407];-#,##0.00 [$€-407]";
    Formate f;
    f.kopf = Format(mappe, nullptr, true);
    format_set_bottom(f.kopf, LXW_BORDER_THIN);
    f.fett = Format(mappe, nullptr, true);
    f.datum = Format(mappe, "dd.mm.yyyy", false);
    f.zeit = Format(mappe, "hh:mm:ss", false);
    f.dauer = Format(mappe, "[h]:mm:ss", false);
    f.euro = Format(mappe, kEuro, false);
    f.euroFett = Format(mappe, kEuro, true);
    f.dauerFett = Format(mappe, "[h]:mm:ss", true);
    f.ganzzahlFett = Format(mappe, "0", true);
    return f;
}

// A sheet and the widths its columns need.
class Blatt
{
public:
    // Row 0 takes the header and stays in view when scrolling, so data starts at row 1. The
    // formats are held by reference and must outlive the sheet.
    Blatt(lxw_workbook* mappe, const QString& name, const Formate& formate, const QStringList& kopf)
        : blatt_(workbook_add_worksheet(mappe, name.toUtf8().constData()))
        , formate_(formate)
    {
        for (int spalte = 0; spalte < kopf.size(); ++spalte)
            Text(0, spalte, kopf[spalte], formate_.kopf);
        worksheet_freeze_panes(blatt_, 1, 0);
    }

    bool Gueltig() const { return blatt_ != nullptr; }

    // An empty text writes no cell, but its column is still noted and so gets a width. The width
    // counts UTF-16 units rather than UTF-8 bytes: "Übersicht" is 9 wide, not 10.
    void Text(int zeile, int spalte, const QString& text, lxw_format* format = nullptr)
    {
        if (!text.isEmpty())
            worksheet_write_string(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), text.toUtf8().constData(), format);
        Breite(spalte, double(text.size()));
    }
    void Zahl(int zeile, int spalte, qint64 zahl, lxw_format* format = nullptr)
    {
        worksheet_write_number(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), double(zahl), format);
        Breite(spalte, double(QString::number(zahl).size()));
    }
    // Cents become euros only here, at the cell. For 123456 cents the cell holds 1234.56, and the
    // width is 4 digits + 1.33 + 6 = 11.33, enough for the ten characters of "1.234,56 €".
    void Euro(int zeile, int spalte, qint64 cent, bool fett = false)
    {
        worksheet_write_number(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), double(cent) / 100.0,
                               fett ? formate_.euroFett : formate_.euro);
        // Digits, the decimal sign, group separators and " €".
        const double ziffern = double(QString::number(std::abs(cent) / 100).size());
        Breite(spalte, ziffern + ziffern / 3 + 6);
    }
    void Datum(int zeile, int spalte, QDate datum)
    {
        lxw_datetime d{datum.year(), datum.month(), datum.day(), 0, 0, 0};
        worksheet_write_datetime(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), &d, formate_.datum);
        Breite(spalte, kDatumBreite);
    }
    // 06:00 is 21,600,000 ms of 86,400,000 and is stored as 0.25.
    void Uhrzeit(int zeile, int spalte, QTime zeit)
    {
        // A time of day alone is a fraction of a day.
        worksheet_write_number(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), zeit.msecsSinceStartOfDay() / 86'400'000.0,
                               formate_.zeit);
        Breite(spalte, kZeitBreite);
    }
    // Stored in days, as spreadsheets count time: 90,000 seconds are about 1.0417 and show as
    // 25:00:00. The width is the digits of the hours plus 6 for ":mm:ss".
    void Dauer(int zeile, int spalte, qint64 sekunden, bool fett = false)
    {
        worksheet_write_number(blatt_, lxw_row_t(zeile), lxw_col_t(spalte), double(sekunden) / 86'400.0,
                               fett ? formate_.dauerFett : formate_.dauer);
        Breite(spalte, double(QString::number(sekunden / 3600).size()) + 6);
    }

    // Autofilter over the header and the rows below it; then every column as wide as its
    // widest cell.
    void Abschliessen(int letzteFilterzeile, int filterspalten)
    {
        // The filter's bounds are inclusive and count from 0, hence the - 1 on the number of
        // columns. Without data rows the range is the header alone.
        worksheet_autofilter(blatt_, 0, 0, lxw_row_t(std::max(letzteFilterzeile, 0)), lxw_col_t(filterspalten - 1));
        for (const auto& [spalte, breite] : breiten_)
            // The autofilter's button takes room in the header.
            worksheet_set_column(blatt_, lxw_col_t(spalte), lxw_col_t(spalte), breite + kRand + 1, nullptr);
    }

private:
    void Breite(int spalte, double zeichen)
    {
        // A column seen for the first time starts at 0.
        double& b = breiten_[spalte];
        b = std::max(b, zeichen);
    }

    lxw_worksheet* blatt_;
    const Formate& formate_;
    std::map<int, double> breiten_;
};

// Fills columns 1 to 4 in the order of summenKopf and leaves column 0, the row's label, to the
// caller. Reordering one means reordering the other.
void SummenSchreiben(Blatt& blatt, int zeile, const Summen& s, const Formate& f, bool fett)
{
    blatt.Zahl(zeile, 1, s.anrufe, fett ? f.ganzzahlFett : nullptr);
    blatt.Zahl(zeile, 2, s.einheiten, fett ? f.ganzzahlFett : nullptr);
    blatt.Euro(zeile, 3, s.kostenCent, fett);
    blatt.Dauer(zeile, 4, s.sekunden, fett);
}

// An open period without calls has no first or last day and reads "- bis -".
QString Tag(QDate tag)
{
    return tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

// Both tables stand below each other in the same columns, so they share the widths. The period in
// column 0, such as "01.11.2026 bis 30.11.2026", makes that column at least 25 characters wide.
bool UebersichtSchreiben(lxw_workbook* mappe, const Bericht& b, const Formate& f)
{
    const QStringList summenKopf{QStringLiteral("Anrufe"), QStringLiteral("Einheiten"), QStringLiteral("Kosten"),
                                 QStringLiteral("Dauer")};
    Blatt blatt(mappe, QStringLiteral("Übersicht"), f, QStringList{QStringLiteral("Nebenstelle")} + summenKopf);
    if (!blatt.Gueltig())
        return false;
    int zeile = 1;
    for (const auto& [nebenstelle, summen] : b.nebenstellen) {
        blatt.Zahl(zeile, 0, nebenstelle);
        SummenSchreiben(blatt, zeile++, summen, f, false);
    }
    // The filter ends above the total, so filtering the extensions cannot hide it. With three
    // extensions they fill rows 1 to 3, the total is in row 4 and the second table starts at row
    // 6.
    const int letzteNebenstelle = zeile - 1;
    blatt.Text(zeile, 0, QStringLiteral("Summe"), f.fett);
    SummenSchreiben(blatt, zeile, b.Gesamt(), f, true);
    zeile += 2;

    blatt.Text(zeile, 0, QStringLiteral("Zielart"), f.kopf);
    for (int spalte = 0; spalte < summenKopf.size(); ++spalte)
        blatt.Text(zeile, spalte + 1, summenKopf[spalte], f.kopf);
    ++zeile;
    // The array is indexed by the value of Zielart, so the position gives the kind back. Kinds
    // without calls are listed too, with zeros.
    for (std::size_t i = 0; i < b.zielarten.size(); ++i) {
        blatt.Text(zeile, 0, ZielartName(Zielart(i)));
        SummenSchreiben(blatt, zeile++, b.zielarten[i], f, false);
    }

    ++zeile;
    blatt.Text(zeile++, 0, QStringLiteral("Zeitraum"), f.fett);
    blatt.Text(zeile++, 0, Tag(b.ErsterTag()) + QStringLiteral(" bis ") + Tag(b.LetzterTag()));
    blatt.Text(zeile++, 0, QStringLiteral("Übersprungene Zeilen: %1").arg(b.uebersprungen));
    blatt.Abschliessen(letzteNebenstelle, 1 + int(summenKopf.size()));
    return true;
}

// The columns of a list of calls; with the extension where the list holds several.
bool AnrufeSchreiben(lxw_workbook* mappe, const QString& name, const std::vector<const Anruf*>& anrufe,
                     bool mitNebenstelle, const Formate& f)
{
    // The header's order must match the order in which the loop below writes the cells.
    QStringList kopf{QStringLiteral("Datum"), QStringLiteral("Zeit")};
    if (mitNebenstelle)
        kopf << QStringLiteral("Nebenstelle");
    kopf << QStringLiteral("Rufnummer") << QStringLiteral("Name") << QStringLiteral("Zielart") << QStringLiteral("Einheiten")
         << QStringLiteral("Kosten") << QStringLiteral("Dauer") << QStringLiteral("Warnung");
    Blatt blatt(mappe, name, f, kopf);
    if (!blatt.Gueltig())
        return false;
    int zeile = 1;
    for (const Anruf* a : anrufe) {
        const Anrufsatz& s = a->satz;
        int spalte = 0;
        blatt.Datum(zeile, spalte++, s.datum);
        blatt.Uhrzeit(zeile, spalte++, s.zeit);
        if (mitNebenstelle)
            blatt.Zahl(zeile, spalte++, s.nebenstelle);
        blatt.Text(zeile, spalte++, s.rufnummer);
        blatt.Text(zeile, spalte++, s.name);
        blatt.Text(zeile, spalte++, ZielartName(a->zielart));
        // A call still waiting for its charges has none, not charges of zero.
        if (const auto& g = s.gebuehren) {
            blatt.Zahl(zeile, spalte, g->einheiten);
            blatt.Euro(zeile, spalte + 1, g->kostenCent);
            blatt.Dauer(zeile, spalte + 2, g->sekunden);
        }
        // Moves on whether or not there are charges, so the warning stays under its heading:
        // column 9 with the extension, 8 without it.
        spalte += 3;
        blatt.Text(zeile, spalte, a->warnung);
        ++zeile;
    }
    blatt.Abschliessen(zeile - 1, int(kopf.size()));
    return true;
}

// The process's umask, read where reading it does not change it for other threads.
mode_t Dateimaske()
{
    // umask() returns the mask only by setting a new one. The kernel's line holds it in octal:
    // "0022" is read in base 8 and turns 0666 into 0644. Without the file or the line, 022 is
    // assumed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : status.readAll().split('\n')) {
            if (zeile.startsWith("Umask:"))
                return mode_t(zeile.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

// Serves the early returns of Schreiben: it frees an unfinished workbook without writing it.
struct MappeSchliessen
{
    void operator()(lxw_workbook* mappe) const { lxw_workbook_free(mappe); }
};

bool Schreiben(const QString& datei, const Bericht& b)
{
    lxw_workbook_options optionen{};
    // Its scratch files beside the target rather than in a shared folder.
    QByteArray ordner = QFile::encodeName(QFileInfo(datei).absolutePath());
    // The library takes a plain pointer, so the path is kept in a local that lives until the
    // function returns.
    optionen.tmpdir = ordner.data();
    std::unique_ptr<lxw_workbook, MappeSchliessen> mappe(workbook_new_opt(QFile::encodeName(datei).constData(), &optionen));
    if (!mappe)
        return false;
    const Formate f = FormateAnlegen(mappe.get());
    if (!UebersichtSchreiben(mappe.get(), b, f))
        return false;
    // Goes through all calls once per extension, keeping the order of the log. Only pointers are
    // collected; they stay valid because the report is not changed meanwhile. A chosen extension
    // without calls still gets a sheet with just the header.
    for (const auto& [nebenstelle, summen] : b.nebenstellen) {
        std::vector<const Anruf*> anrufe;
        for (const Anruf& a : b.anrufe) {
            if (a.satz.nebenstelle == nebenstelle)
                anrufe.push_back(&a);
        }
        if (!AnrufeSchreiben(mappe.get(), QStringLiteral("Nebenstelle %1").arg(nebenstelle), anrufe, false, f))
            return false;
    }
    // Warnings come from several extensions, so this list shows the extension column.
    std::vector<const Anruf*> warnungen;
    for (const Anruf& a : b.warnungen)
        warnungen.push_back(&a);
    if (!AnrufeSchreiben(mappe.get(), QStringLiteral("Warnungen"), warnungen, true, f))
        return false;
    // workbook_close writes the file and frees the workbook whatever its result.
    return workbook_close(mappe.release()) == LXW_NO_ERROR;
}

} // namespace

bool ArbeitsmappeSchreiben(const QString& pfad, const Bericht& bericht)
{
    const QFileInfo ziel(pfad);
    // The scratch file lies in the target's directory because rename() works only within one file
    // system.
    QTemporaryFile neu(ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName() + QStringLiteral(".XXXXXX"));
    if (!neu.open())
        return false;
    // Only the reserved name is needed from here on; the library opens the path itself.
    neu.close();
    if (!Schreiben(neu.fileName(), bericht))
        return false;
    // Readable as any other file the user writes, not only as the scratch file was.
    ::chmod(QFile::encodeName(neu.fileName()).constData(), 0666 & ~Dateimaske());
    // rename() replaces an older file in one step.
    if (std::rename(QFile::encodeName(neu.fileName()).constData(), QFile::encodeName(ziel.absoluteFilePath()).constData()) != 0)
        return false;
    // Switched off only after the rename, so that every failure above removes the scratch file.
    // After it, the scratch name no longer exists and there is nothing left to remove.
    neu.setAutoRemove(false);
    return true;
}
