// Measures what the list "Verbindungen" costs as it grows: 100000 calls added to the
// model behind the list view, as a year or more in the tray brings them. Prints the
// resident memory per row and the time of each tenth of the rows; adding must cost the
// same at the end as at the start.

#include "app/ListenSpalten.h"
#include "charges/liste/VerbindungsModell.h"
#include "ui_TabVerbindungen.h"

#include <QApplication>
#include <QFile>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

using Uhr = std::chrono::steady_clock;

namespace {

constexpr int kZeilen = 100000;
constexpr int kAbschnitte = 10;
constexpr int kZeilenJeAnzeige = 100;
constexpr double kZielBytesJeZeile = 200.0;
constexpr double kZielVerhaeltnis = 1.5;

// Resident memory of this process, from the kernel's own count of pages.
long BelegterSpeicherBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toLong() * sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // As on the page: the page's form, its list showing the model with the program's rows
    // and column widths, on screen.
    VerbindungsModell modell;
    QWidget seite;
    Ui::TabVerbindungen form;
    form.setupUi(&seite);
    form.VerbindungsListView->setModel(&modell);
    BerichtszeilenEinrichten(*form.VerbindungsListView);
    ListenSpaltenEinrichten(seite);
    seite.show();
    QApplication::processEvents();

    const QDateTime beginn(QDate(2026, 1, 5), QTime(8, 0));
    const QStringList namen{QStringLiteral("Zentrale München"), QString(), QStringLiteral("Steuerbüro Meier & Co")};
    const long vorher = BelegterSpeicherBytes();
    std::vector<double> abschnitte;
    for (int a = 0; a < kAbschnitte; ++a) {
        const auto start = Uhr::now();
        for (int i = a * (kZeilen / kAbschnitte); i < (a + 1) * (kZeilen / kAbschnitte); ++i) {
            const int zeile = modell.Anhaengen(beginn.addSecs(i * 157LL), 21 + i % 8,
                                               QStringLiteral("0-89%1").arg(100000 + i), namen[i % 3]);
            modell.Abrechnen(zeile, {i % 7, 0.12 * (i % 7), i % 400});
            // The list follows the rows as they come: laid out and drawn again every so
            // often, which costs as much as after each row but is not paid 100000 times.
            if (i % kZeilenJeAnzeige == 0)
                QApplication::processEvents();
        }
        abschnitte.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
    }
    const long nachher = BelegterSpeicherBytes();
    if (vorher < 0 || nachher < 0 || modell.rowCount() != kZeilen)
        return 1;

    const double jeZeile = double(nachher - vorher) / kZeilen;
    const double verhaeltnis = abschnitte.back() / abschnitte.front();
    for (int a = 0; a < kAbschnitte; ++a)
        std::printf("rows %6d..%6d added: %8.1f ms\n", a * (kZeilen / kAbschnitte) + 1,
                    (a + 1) * (kZeilen / kAbschnitte), abschnitte[std::size_t(a)]);
    std::printf("resident memory: %.1f bytes per row (target <= %.0f), %d rows\n", jeZeile, kZielBytesJeZeile,
                kZeilen);
    std::printf("last tenth against the first: %.3f (target <= %.1f)\n", verhaeltnis, kZielVerhaeltnis);
    return jeZeile <= kZielBytesJeZeile && verhaeltnis <= kZielVerhaeltnis ? 0 : 2;
}
