// The settings file: any content read through every kind of value, and a value written
// into it read back as written while every other value stays what it was.

#include "FuzzUmgebung.h"

#include "settings/Einstellungen.h"
#include "settings/IniDatei.h"

#include <cmath>
#include <cstdio>

namespace {

// Names as the program uses them, and the odd ones a hand-edited file may hold.
const QString kAbschnitte[] = {QStringLiteral("Schnittstellen"), QStringLiteral("Gebühren"), QStringLiteral("Kurzwahlen"),
                               QStringLiteral("Programm"), QStringLiteral("a")};
const QString kSchluessel[] = {QStringLiteral("COM1"), QStringLiteral("Tarif"), QStringLiteral("301"),
                               QStringLiteral("Größe"), QStringLiteral("x")};

QString Name(fuzz::Eingabe& eingabe, const QString (&liste)[5])
{
    return eingabe.Bool() ? liste[eingabe.Zahl(0, 4)]
                                 : QString::fromUtf8(fuzz::Block(eingabe.Stueck(12)));
}

// A name the file can hold at all: a section or key name cannot contain the characters
// that delimit it, nor start with a comment mark, nor carry blanks at its ends.
bool Schreibbar(const QString& name, bool schluessel)
{
    if (name.isEmpty() || name != name.trimmed() || name.startsWith(u';') || name.startsWith(u'['))
        return false;
    for (const QChar c : name)
        if (c == u'\r' || c == u'\n' || c == u'=' || (!schluessel && c == u']') || c.isNull() || c.isSurrogate())
            return false;
    return !(name.contains(QChar::ReplacementCharacter));
}

struct Leser
{
    QString abschnitt;
    QString schluessel;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    std::vector<Leser> leser;
    for (int i = 0; i < 3; ++i)
        leser.push_back({Name(eingabe, kAbschnitte), Name(eingabe, kSchluessel)});
    const std::uint8_t typisiert = eingabe.Byte();
    const QString wert = QString::fromUtf8(fuzz::Block(eingabe.Stueck(40)));
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());
    IniDatei ini(fuzz::DateiSchreiben(QStringLiteral("WinQuarn.INI"), inhalt));

    // Every call reads the whole file, so each input tries the kinds of value on one key.
    std::vector<QString> vorher;
    for (const Leser& l : leser) {
        const QString text = ini.LiesText(l.abschnitt, l.schluessel, QStringLiteral("\x01"));
        FUZZ_PRUEFEN(text.size() <= 1023);
        FUZZ_PRUEFEN(text == QStringLiteral("\x01") || text == text.trimmed());
        vorher.push_back(text);
    }
    ini.LiesZahl(leser[1].abschnitt, leser[1].schluessel, 7);
    ini.LiesJaNein(leser[1].abschnitt, leser[1].schluessel, false);
    FUZZ_PRUEFEN(std::isfinite(ini.LiesBetrag(leser[1].abschnitt, leser[1].schluessel)));

    // The typed settings stay within the ranges the program relies on (one per input).
    const Einstellungen e(ini.Dateiname());
    const int n = 21 + typisiert / 16 % 8;
    switch (typisiert % 16) {
    case 0: FUZZ_PRUEFEN(e.StartWartezeit() >= 1 && e.StartWartezeit() <= 30); break;
    case 1: FUZZ_PRUEFEN(e.TimeOut() >= 10); break;
    case 2: FUZZ_PRUEFEN(e.Kosten() >= 0 && e.Kosten() <= 9.99); break;
    case 3: FUZZ_PRUEFEN(e.Wartezeit() >= 1 && e.Wartezeit() <= 60); break;
    case 4: FUZZ_PRUEFEN(e.Schriftart().size() <= 40); break;
    case 5: e.Freischaltcode(); break;
    case 6: e.FensterPosition({}); break;
    case 7: FUZZ_PRUEFEN(e.Bezeichnung(n).size() <= 40); break;
    case 8: e.AlteEinheiten(n); break;
    case 9: FUZZ_PRUEFEN(std::isfinite(e.AlteKosten(n))); break;
    case 10: e.Wecken(n); break;
    case 11: FUZZ_PRUEFEN(e.ZeitpunktLesen(1 + typisiert / 16).Datei.size() <= 128); break;
    case 12: FUZZ_PRUEFEN(e.KurzwahlName(1 + typisiert / 16 % 60).size() <= 40); break;
    case 13: FUZZ_PRUEFEN(e.KurzwahlRufnummer(1 + typisiert / 16 % 60).size() <= 20); break;
    case 14: e.Anschluss(); e.Geraetepfad(QStringLiteral("COM%1").arg(1 + typisiert / 16 % 4)); break;
    default: e.AktionDiagnose(); e.DruckenMitRand(); break;
    }

    const Leser& ziel = leser[0];
    if (!Schreibbar(ziel.abschnitt, false) || !Schreibbar(ziel.schluessel, true))
        return 0;
    ini.SchreibeText(ziel.abschnitt, ziel.schluessel, wert);
    QString erwartet = wert;
    erwartet.replace(u'\r', u' ').replace(u'\n', u' ');
    erwartet = erwartet.trimmed().left(1023);
    const QString gelesen = ini.LiesText(ziel.abschnitt, ziel.schluessel, QStringLiteral("\x01"));
    if (gelesen != erwartet)
        std::fprintf(stderr, "written: \"%s\"\nread:    \"%s\"\n", qPrintable(erwartet), qPrintable(gelesen));
    FUZZ_PRUEFEN(gelesen == erwartet);
    // Every other value reads as before.
    for (std::size_t i = 1; i < leser.size(); ++i) {
        const bool gleich = leser[i].abschnitt.compare(ziel.abschnitt, Qt::CaseInsensitive) == 0
                            && leser[i].schluessel.compare(ziel.schluessel, Qt::CaseInsensitive) == 0;
        if (!gleich)
            FUZZ_PRUEFEN(ini.LiesText(leser[i].abschnitt, leser[i].schluessel, QStringLiteral("\x01")) == vorher[i]);
    }
    return 0;
}
