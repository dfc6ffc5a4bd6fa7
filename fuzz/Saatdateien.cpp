// Writes the files the seed corpus starts from with the program's own writers: the settings
// file, a statistics file over several months, a call log, and the configuration files of
// the images that the simulator's answers (recorded by fuzz/seeds.py into the folder)
// unpack to.

#include "settings/Einstellungen.h"
#include "charges/Anrufprotokoll.h"
#include "charges/Statistikdatei.h"
#include "link/Gruppen.h"
#include "link/Nachrichten.h"
#include "model/KonfigurationsAbbild.h"
#include "model/KonfigurationsDatei.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

using A = KonfigurationsAbbild;

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray Lesen(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Unpacks one recorded answer within the image itself: the block goes into the region as received,
// count bytes included, and GruppenEntpacken then works on that same region, so the copy has to
// come first. roh is the length in raw bytes, not in payload bytes.
void Entpacken(A& abbild, const QByteArray& block, std::size_t beginn, std::size_t groesse, int roh)
{
    const auto bereich = abbild.Bereich(beginn, groesse);
    BlockKopieren(bereich, block);
    GruppenEntpacken(bereich, roh);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication anwendung(argc, argv);
    // Exactly one argument, the folder that holds the recorded answers and receives the new files.
    // Exit code 2 means wrong usage, 1 a configuration file that was not saved.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_saatdateien FOLDER\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]) + u'/';

    Einstellungen einstellungen(ordner + QStringLiteral("WinQuarn.INI"));
    einstellungen.AnschlussSchreiben(QStringLiteral("COM1"));
    einstellungen.StartWartezeitSchreiben(2);
    einstellungen.AktionDiagnoseSchreiben(QStringLiteral("Akustisch"));
    einstellungen.DruckenMitRandSchreiben(true);
    einstellungen.WartezeitSchreiben(5);
    einstellungen.SchriftartSchreiben(QStringLiteral("DejaVu Sans"));
    einstellungen.FensterPlatzSchreiben({120, 80}, {760, 480});
    einstellungen.ZeitpunktSchreiben(1, {QStringLiteral("0730"), QStringLiteral("Büro.qrn"), true, false});
    einstellungen.KurzwahlSchreiben(1, QStringLiteral("Zentrale München"), QStringLiteral("089123456"));
    // A second entry well away from the first, with a 20-digit number, the most digits a speed
    // dial in the simulator may have.
    einstellungen.KurzwahlSchreiben(33, QStringLiteral("Großbritannien"), QStringLiteral("00441234567890123456"));
    // Value-initialised, so only the order at index 2 is switched on.
    std::array<Weckauftrag, 8> wecken{};
    wecken[2] = {true, QStringLiteral("0645")};
    einstellungen.WeckenSchreiben(wecken);

    Statistikdatei statistik(ordner + QStringLiteral("winquarn.dat"), ordner + QStringLiteral("winquarn.bak"));
    // Running totals carried from pass to pass; slots 1 to 8 are counted up and slot 0 stays zero.
    Zaehlerstaende einheiten{};
    const QDateTime beginn(QDate(2026, 10, 28), QTime(8, 15));
    // Fourteen passes, day 0 to day 39, run from 28 October to 6 December and so touch three
    // months. The added seconds reach at most 39 * 997 = 38883, under eleven hours, so a pass
    // stays on its own day.
    for (int tag = 0; tag < 40; tag += 3) {
        // Steps of 3 taken modulo 8 reach every slot: day 0 adds 1 to slot 1, day 3 adds 22 to
        // slot 4, day 9 adds 64 to slot 2. The + 1 makes day 0 count too; a pass with unchanged
        // counters would add no row.
        einheiten[1 + tag % 8] += 7 * tag + 1;
        statistik.StatistikFortschreiben(einheiten, 8, beginn.addDays(tag).addSecs(tag * 997));
    }

    // Calls with and without a name, in both forms of a number, a number longer than its
    // columns, a record never completed, both decimal signs.
    Anrufprotokoll anrufe(ordner + QStringLiteral("winquarn.log"));
    struct Anruf
    {
        int nebenstelle;
        const char* nummer;
        const char* name;
        int einheiten;
        int sekunden;
    };
    // Units of -1 mark the call that is given up instead of completed; 0 is a completed call
    // without charge.
    const Anruf anrufliste[] = {{21, "0891234", "", 3, 183},         {23, "0-0900123456", "Müller & Söhne", 12, 754},
                                {22, "110", "", -1, 0},              {28, "01701234567", "Oma", 1, 5},
                                {25, "0044123456789012345678", "", 40, 3600}, {21, "0891234", "Büro ]", 0, 0}};
    int satz = 0;
    const QDateTime erster(QDate(2026, 11, 3), QTime(9, 15, 2));
    for (const Anruf& a : anrufliste) {
        // Counted up before use, so records start at 1. The same number ties the completion of a
        // call to its beginning.
        ++satz;
        anrufe.VerbindungBeginnen(satz, erster.addSecs(satz * 4111), a.nebenstelle, QString::fromUtf8(a.nummer),
                                  QString::fromUtf8(a.name));
        // Completed calls cost 0.12 per unit, so record 2 with 12 units comes to 1.44. Odd records
        // are written with the German locale, even ones with the C locale.
        if (a.einheiten < 0)
            anrufe.VerbindungAufgeben(satz);
        else
            anrufe.VerbindungAbschliessen(satz, {a.einheiten, a.einheiten * 0.12, a.sekunden},
                                          satz % 2 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    }

    for (const QString& name : {QStringLiteral("neu"), QStringLiteral("alt")}) {
        // A fresh image for each name, so nothing of the first set reaches the second file.
        A abbild;
        Entpacken(abbild, Lesen(ordner + QStringLiteral("grund_") + name), A::GrundkonfigurationBeginn,
                  A::GrundkonfigurationGroesse, Rohlaenge::Grundkonfiguration);
        // Called while the image holds only the basic configuration; the two blocks below are
        // unpacked afterwards.
        abbild.AbgeleiteteWerteSetzen();
        Entpacken(abbild, Lesen(ordner + QStringLiteral("endgeraete_") + name), A::EndgeraetekonfigurationBeginn,
                  A::EndgeraetekonfigurationGroesse, Rohlaenge::Endgeraetekonfiguration);
        Entpacken(abbild, Lesen(ordner + QStringLiteral("gebuehren_") + name), A::GebuehreninformationenBeginn,
                  A::GebuehreninformationenGroesse, Rohlaenge::Gebuehreninformationen);
        if (!KonfigurationsDateiSpeichern(ordner + QStringLiteral("Konfiguration_") + name + QStringLiteral(".qrn"), abbild)
                 .erfolgreich)
            return 1;
    }
    return 0;
}
