// The settings file: any content read through every kind of value, and a value written
// into it read back as written while every other value stays what it was.

#include "FuzzUmgebung.h"

#include "app/Einstellungen.h"
#include "app/IniDatei.h"

#include <cmath>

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
    const QString wert = QString::fromUtf8(fuzz::Block(eingabe.Stueck(40)));
    const QByteArray inhalt = fuzz::Block(eingabe.Alles());
    IniDatei ini(fuzz::DateiSchreiben(QStringLiteral("WinQuarn.INI"), inhalt));

    std::vector<QString> vorher;
    for (const Leser& l : leser) {
        const QString text = ini.LiesText(l.abschnitt, l.schluessel, QStringLiteral("\x01"));
        FUZZ_PRUEFEN(text.size() <= 1023);
        FUZZ_PRUEFEN(text == QStringLiteral("\x01") || text == text.trimmed());
        vorher.push_back(text);
        ini.LiesZahl(l.abschnitt, l.schluessel, 7);
        ini.LiesJaNein(l.abschnitt, l.schluessel, false);
        const double betrag = ini.LiesBetrag(l.abschnitt, l.schluessel);
        FUZZ_PRUEFEN(std::isfinite(betrag));
    }

    // The typed settings stay within the ranges the program relies on.
    const Einstellungen einstellungen(ini.Dateiname());
    FUZZ_PRUEFEN(einstellungen.StartWartezeit() >= 1 && einstellungen.StartWartezeit() <= 30);
    FUZZ_PRUEFEN(einstellungen.TimeOut() >= 10);
    FUZZ_PRUEFEN(einstellungen.Kosten() >= 0 && einstellungen.Kosten() <= 9.99);
    FUZZ_PRUEFEN(einstellungen.Wartezeit() >= 1 && einstellungen.Wartezeit() <= 60);
    FUZZ_PRUEFEN(einstellungen.Schriftart().size() <= 40);
    einstellungen.Freischaltcode();
    einstellungen.FensterPosition({});
    for (int n = 1; n <= 8; ++n) {
        FUZZ_PRUEFEN(einstellungen.Bezeichnung(20 + n).size() <= 40);
        einstellungen.AlteEinheiten(20 + n);
        FUZZ_PRUEFEN(std::isfinite(einstellungen.AlteKosten(20 + n)));
        einstellungen.Wecken(20 + n);
    }
    FUZZ_PRUEFEN(einstellungen.ZeitpunktLesen(1).Datei.size() <= 128);
    FUZZ_PRUEFEN(einstellungen.KurzwahlName(1).size() <= 40);
    FUZZ_PRUEFEN(einstellungen.KurzwahlRufnummer(1).size() <= 20);

    const Leser& ziel = leser[0];
    if (!Schreibbar(ziel.abschnitt, false) || !Schreibbar(ziel.schluessel, true))
        return 0;
    ini.SchreibeText(ziel.abschnitt, ziel.schluessel, wert);
    QString erwartet = wert;
    erwartet.replace(u'\r', u' ').replace(u'\n', u' ');
    erwartet = erwartet.trimmed().left(1023);
    FUZZ_PRUEFEN(ini.LiesText(ziel.abschnitt, ziel.schluessel, QStringLiteral("\x01")) == erwartet);
    // Every other value reads as before.
    for (std::size_t i = 1; i < leser.size(); ++i) {
        const bool gleich = leser[i].abschnitt.compare(ziel.abschnitt, Qt::CaseInsensitive) == 0
                            && leser[i].schluessel.compare(ziel.schluessel, Qt::CaseInsensitive) == 0;
        if (!gleich)
            FUZZ_PRUEFEN(ini.LiesText(leser[i].abschnitt, leser[i].schluessel, QStringLiteral("\x01")) == vorher[i]);
    }
    return 0;
}
