/*
 * Parses the command line into an Aufruf without carrying anything out. A first pass sorts the
 * arguments into options, stored at once, and plain words; then the first word is looked up in the
 * command table, a file is taken if the command needs one, and the combinations are checked. The
 * first problem found is put into fehler as a German text and ends the work, so a caller has to
 * look at fehler before using the other fields.
 */
#include "Aufruf.h"

#include "model/Nebenstellen.h"

#include <algorithm>
#include <array>

namespace {

// One row of the command table: the word as typed, the command it stands for, and whether a file
// name must follow it.
struct BefehlsName
{
    const char16_t* name;
    Aufruf::Befehl befehl;
    bool mitDatei;
};

constexpr std::array Befehle{
    BefehlsName{u"status", Aufruf::Befehl::Status, false},
    BefehlsName{u"lesen", Aufruf::Befehl::Lesen, false},
    BefehlsName{u"gebuehren", Aufruf::Befehl::Gebuehren, false},
    BefehlsName{u"sichern", Aufruf::Befehl::Sichern, true},
    BefehlsName{u"einspielen", Aufruf::Befehl::Einspielen, true},
    BefehlsName{u"kurzwahlen", Aufruf::Befehl::Kurzwahlen, false},
    BefehlsName{u"anrufe", Aufruf::Befehl::Anrufe, false},
    BefehlsName{u"bericht", Aufruf::Befehl::Bericht, false},
    BefehlsName{u"aufzeichnen", Aufruf::Befehl::Aufzeichnen, false},
};

// Matches the whole word and its case, so "Status" or "stat" is not found and gives nullptr.
const BefehlsName* BefehlFinden(const QString& wort)
{
    for (const BefehlsName& b : Befehle)
        if (wort == QStringView(b.name))
            return &b;
    return nullptr;
}

// The error text for --csv further down names these same commands; both have to change together.
bool CsvErlaubt(Aufruf::Befehl befehl)
{
    return befehl == Aufruf::Befehl::Gebuehren || befehl == Aufruf::Befehl::Kurzwahlen
           || befehl == Aufruf::Befehl::Anrufe || befehl == Aufruf::Befehl::Bericht;
}

bool AusDemProtokoll(Aufruf::Befehl befehl)
{
    // Decides which commands may take the call log's options, such as a period or a workbook; the
    // checks at the end of AufrufAuswerten rely on it.
    return befehl == Aufruf::Befehl::Anrufe || befehl == Aufruf::Befehl::Bericht;
}

// The options that take a value, as "--von 2026-11-01" or "--von=2026-11-01".
constexpr std::array WertOptionen{u"--von", u"--bis", u"--nebenstelle", u"--datei", u"--pdf", u"--xlsx"};

// Sets the option's value into a; the reason when it is not one.
QString WertSetzen(Aufruf& a, QStringView option, const QString& wert)
{
    if (option == u"--von" || option == u"--bis") {
        const QDate datum = QDate::fromString(wert, Qt::ISODate);
        // Qt's ISO parsing tolerates text after the day, so the length is checked too:
        // "2026-11-01T10:00" is refused, "2026-11-01" passes.
        if (!datum.isValid() || wert.size() != 10)
            return QStringLiteral("%1 erwartet ein Datum JJJJ-MM-TT, nicht '%2'").arg(option, wert);
        (option == u"--von" ? a.von : a.bis) = datum;
    } else if (option == u"--nebenstelle") {
        // toInt returns 0 on failure; the flag separates "2x" from a real number before the range
        // is looked at.
        bool zahl = false;
        const int n = wert.toInt(&zahl);
        if (!zahl || n < ErsteNebenstelle || n > LetzteNebenstelle)
            return QStringLiteral("--nebenstelle erwartet %1 bis %2, nicht '%3'")
                .arg(QString::number(ErsteNebenstelle), QString::number(LetzteNebenstelle), wert);
        // Repeats add up here, so --nebenstelle 21 --nebenstelle 23 selects both, while for the
        // other options the last value replaces the earlier one.
        a.nebenstellen.push_back(n);
    } else if (option == u"--datei") {
        a.protokoll = wert;
    } else if (option == u"--xlsx") {
        a.xlsx = wert;
    } else {
        // Takes whatever option is left, which is only --pdf as WertOptionen stands. A new entry
        // there needs its own branch above, or its value would land in this field.
        a.pdf = wert;
    }
    // An empty text means the value was accepted.
    return {};
}

// The options that only anrufe and bericht know, as they were given.
bool ProtokollOptionen(const Aufruf& a)
{
    // For the texts isNull is asked, not isEmpty: an option given with an empty value has still
    // been given and must be refused for the wrong command.
    return a.von.isValid() || a.bis.isValid() || !a.nebenstellen.empty() || !a.protokoll.isNull() || !a.pdf.isNull()
           || !a.xlsx.isNull();
}

} // namespace

Aufruf AufrufAuswerten(const QStringList& argumente)
{
    Aufruf a;
    QStringList worte;
    // Set by "--": whatever follows is a plain word, so a file whose name begins with a dash can
    // be named.
    bool nurWorte = false;
    // The option from the previous argument that still waits for its value, or nullptr.
    const char16_t* offeneOption = nullptr;
    for (const QString& arg : argumente) {
        // Comes before any other test, so the argument after such an option is its value even when
        // it looks like an option: --datei --json names a log called "--json".
        if (offeneOption) {
            a.fehler = WertSetzen(a, offeneOption, arg);
            offeneOption = nullptr;
            if (!a.fehler.isEmpty())
                return a;
            continue;
        }
        // Accepts the bare name or the name followed by "=". The character after the name is
        // checked so that "--vonx" is not taken for --von and ends as an unknown option.
        const auto wertOption = std::find_if(WertOptionen.begin(), WertOptionen.end(), [&](const char16_t* o) {
            const QStringView name(o);
            return arg == name || (arg.startsWith(name) && arg.size() > name.size() && arg[name.size()] == u'=');
        });
        if (!nurWorte && wertOption != WertOptionen.end()) {
            const QStringView name(*wertOption);
            // With a bare name the value is the next argument. Otherwise it starts after the "=":
            // for "--von=2026-11-01" the name has 5 characters and the value begins at index 6.
            if (arg == name)
                offeneOption = *wertOption;
            else
                a.fehler = WertSetzen(a, name, arg.mid(name.size() + 1));
        } else if (nurWorte || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            // A single "-" counts as a word too. This branch stands before the test for "--", so
            // that a second "--" is a word and not a separator.
            worte.append(arg);
        } else if (arg == QLatin1String("--")) {
            nurWorte = true;
        } else if (arg == QLatin1String("--json")) {
            // Only the other format conflicts; repeating --json changes nothing.
            if (a.format == Aufruf::Format::Csv)
                a.fehler = QStringLiteral("--json und --csv schließen einander aus");
            a.format = Aufruf::Format::Json;
        } else if (arg == QLatin1String("--csv")) {
            if (a.format == Aufruf::Format::Json)
                a.fehler = QStringLiteral("--json und --csv schließen einander aus");
            a.format = Aufruf::Format::Csv;
        } else if (arg == QLatin1String("--folgen")) {
            a.folgen = true;
        } else if (arg == QLatin1String("--ja")) {
            a.ja = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.hilfe = true;
        } else if (arg == QLatin1String("--version")) {
            a.version = true;
        } else if (arg.startsWith(QLatin1String("--passwort")) || arg.startsWith(QLatin1String("--password"))) {
            // Matched by prefix, so --passwort=... is caught as well. The text does not quote the
            // argument, unlike the one for unknown options, so the password is not echoed.
            a.fehler = QStringLiteral("Das Paßwort wird nie auf der Befehlszeile angegeben; "
                                      "winquarnctl fragt danach oder liest es von der Standardeingabe");
        } else {
            a.fehler = QStringLiteral("unbekannte Option '%1'").arg(arg);
        }
        if (!a.fehler.isEmpty())
            return a;
    }
    // The arguments ended while an option was still waiting, as in "anrufe --von".
    if (offeneOption) {
        a.fehler = QStringLiteral("%1 braucht einen Wert").arg(QStringView(offeneOption));
        return a;
    }
    // Help and version need no command, and the words beside them are not checked. A bad option
    // anywhere in the line has already returned its error by now.
    if (a.hilfe || a.version)
        return a;
    if (worte.isEmpty()) {
        a.fehler = QStringLiteral("kein Befehl angegeben");
        return a;
    }
    // Options and words were separated above, so the command may stand before or after its
    // options; only the order among the words counts.
    const QString wort = worte.takeFirst();
    const BefehlsName* befehl = BefehlFinden(wort);
    if (!befehl) {
        a.fehler = QStringLiteral("unbekannter Befehl '%1'").arg(wort);
        return a;
    }
    a.befehl = befehl->befehl;
    if (befehl->mitDatei) {
        // An empty name names no file either.
        if (worte.isEmpty() || worte.first().isEmpty()) {
            a.fehler = QStringLiteral("%1 braucht eine Datei").arg(QStringView(befehl->name));
            return a;
        }
        a.datei = worte.takeFirst();
    }
    // The first check that applies gives the message, so the order matters: --xlsx is tested
    // before ProtokollOptionen, which counts it too but whose message does not name it. The sum
    // counts the chosen output forms: --pdf with --json gives 1 + 0 + 1 = 2 and is refused. A
    // period whose two ends are the same day is accepted.
    if (!worte.isEmpty())
        a.fehler = QStringLiteral("überzähliges Argument '%1'").arg(worte.first());
    else if (a.format == Aufruf::Format::Csv && !CsvErlaubt(a.befehl))
        a.fehler = QStringLiteral("--csv gibt es nur für gebuehren, kurzwahlen, anrufe und bericht");
    else if (!a.xlsx.isNull() && !AusDemProtokoll(a.befehl))
        a.fehler = QStringLiteral("--xlsx gibt es nur für anrufe und bericht");
    else if (ProtokollOptionen(a) && !AusDemProtokoll(a.befehl))
        a.fehler = QStringLiteral("--von, --bis, --nebenstelle und --datei gibt es nur für anrufe und bericht");
    else if (!a.pdf.isNull() && a.befehl != Aufruf::Befehl::Bericht)
        a.fehler = QStringLiteral("--pdf gibt es nur für bericht");
    else if (int(!a.pdf.isNull()) + int(!a.xlsx.isNull()) + int(a.format != Aufruf::Format::Tabelle) > 1)
        a.fehler = QStringLiteral("--pdf, --xlsx, --csv und --json schließen einander aus");
    else if (!a.xlsx.isNull() && a.folgen)
        a.fehler = QStringLiteral("anrufe --folgen kennt nur --json und --nebenstelle");
    else if (a.folgen && a.befehl != Aufruf::Befehl::Anrufe)
        a.fehler = QStringLiteral("--folgen gibt es nur für anrufe");
    else if (a.folgen && (a.von.isValid() || a.bis.isValid() || !a.protokoll.isNull() || a.format == Aufruf::Format::Csv))
        a.fehler = QStringLiteral("anrufe --folgen kennt nur --json und --nebenstelle");
    else if (a.von.isValid() && a.bis.isValid() && a.bis < a.von)
        a.fehler = QStringLiteral("--bis liegt vor --von");
    else if (a.format == Aufruf::Format::Json
             && (a.befehl == Aufruf::Befehl::Sichern || a.befehl == Aufruf::Befehl::Einspielen))
        a.fehler = QStringLiteral("--json gibt es nicht für %1").arg(QStringView(befehl->name));
    // befehl and datei are already filled in when one of the checks above has set fehler, so a set
    // command does not mean a valid call.
    return a;
}

// The text is written by hand and not built from Befehle or WertOptionen; a command or option
// added there has to be added here as well.
QString AufrufHilfe()
{
    return QStringLiteral(
        "Aufruf: winquarnctl [OPTIONEN] BEFEHL [DATEI]\n"
        "\n"
        "Die Telefonanlage Quarn 2610/2620 von der Befehlszeile: über das laufende WinQuarn,\n"
        "sonst selbst über die Schnittstelle aus WinQuarn.INI.\n"
        "\n"
        "Befehle:\n"
        "  status             Schnittstelle, Firmware, Nebenstellen, Diagnosemodus\n"
        "  lesen              die Konfiguration lesen und als Übersicht ausgeben\n"
        "  gebuehren          Gebühren lesen und abrechnen (Einheiten und Kosten)\n"
        "  sichern DATEI      die Konfiguration lesen und als Datei (.qrn) sichern\n"
        "  einspielen DATEI   eine Konfigurationsdatei in die Anlage übertragen\n"
        "  kurzwahlen         die 60 Kurzwahlen lesen (ab Firmware 2.00)\n"
        "  anrufe             die Anrufe aus dem Anrufprotokoll winquarn.log auflisten\n"
        "  bericht            die Auswertung des Anrufprotokolls: Summen je Nebenstelle und\n"
        "                     Zielart, die teuersten Rufnummern, die auffälligen Anrufe\n"
        "  aufzeichnen        die Anrufe aufzeichnen und abrechnen, bis zum Ende (SIGTERM,\n"
        "                     Strg-C); je Ereignis eine Zeile, mit --json ein JSON-Objekt\n"
        "\n"
        "anrufe und bericht brauchen weder WinQuarn noch die Anlage. anrufe --folgen zeigt\n"
        "die Anrufe, wie sie kommen, vom laufenden WinQuarn oder von winquarnctl aufzeichnen.\n"
        "\n"
        "Optionen:\n"
        "  --json             Ausgabe als JSON\n"
        "  --csv              Ausgabe als CSV (gebuehren, kurzwahlen, anrufe, bericht)\n"
        "  --von JJJJ-MM-TT   anrufe, bericht: ab diesem Tag\n"
        "  --bis JJJJ-MM-TT   anrufe, bericht: bis einschließlich diesem Tag\n"
        "  --nebenstelle N    anrufe, bericht: nur Nebenstelle N (21 bis 28); mehrfach möglich\n"
        "  --datei PFAD       anrufe, bericht: dieses Anrufprotokoll statt winquarn.log\n"
        "  --pdf DATEI        bericht: die Abrechnung je Nebenstelle als PDF schreiben\n"
        "  --xlsx DATEI       anrufe, bericht: die Anrufe und Summen als Excel-Arbeitsmappe\n"
        "                     schreiben; Rufnummern bleiben Text, mit ihrer 0\n"
        "  --folgen           anrufe: die Anrufe laufend zeigen, bis Strg-C\n"
        "  --ja               einspielen ohne Rückfrage\n"
        "  -h, --help         diese Hilfe\n"
        "      --version      die Version\n"
        "\n"
        "Das Paßwort fragt einspielen ohne Echo ab; ist die Standardeingabe kein Terminal,\n"
        "gilt ihre erste Zeile.\n"
        "\n"
        "Rückgabewerte: 0 erledigt, 1 keine Antwort der Anlage oder unvollständige\n"
        "Konfiguration, 2 falscher Aufruf, 3 Paßwort abgelehnt, 4 Schnittstelle fehlt,\n"
        "ist belegt oder nicht erlaubt.\n");
}
