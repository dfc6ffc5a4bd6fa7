#include "Aufruf.h"

#include <array>

namespace {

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
};

const BefehlsName* BefehlFinden(const QString& wort)
{
    for (const BefehlsName& b : Befehle)
        if (wort == QStringView(b.name))
            return &b;
    return nullptr;
}

bool CsvErlaubt(Aufruf::Befehl befehl)
{
    return befehl == Aufruf::Befehl::Gebuehren || befehl == Aufruf::Befehl::Kurzwahlen;
}

} // namespace

Aufruf AufrufAuswerten(const QStringList& argumente)
{
    Aufruf a;
    QStringList worte;
    bool nurWorte = false;
    for (const QString& arg : argumente) {
        if (nurWorte || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            worte.append(arg);
        } else if (arg == QLatin1String("--")) {
            nurWorte = true;
        } else if (arg == QLatin1String("--json")) {
            if (a.format == Aufruf::Format::Csv)
                a.fehler = QStringLiteral("--json und --csv schließen einander aus");
            a.format = Aufruf::Format::Json;
        } else if (arg == QLatin1String("--csv")) {
            if (a.format == Aufruf::Format::Json)
                a.fehler = QStringLiteral("--json und --csv schließen einander aus");
            a.format = Aufruf::Format::Csv;
        } else if (arg == QLatin1String("--ja")) {
            a.ja = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.hilfe = true;
        } else if (arg == QLatin1String("--version")) {
            a.version = true;
        } else if (arg.startsWith(QLatin1String("--passwort")) || arg.startsWith(QLatin1String("--password"))) {
            a.fehler = QStringLiteral("Das Paßwort wird nie auf der Befehlszeile angegeben; "
                                      "winquarnctl fragt danach oder liest es von der Standardeingabe");
        } else {
            a.fehler = QStringLiteral("unbekannte Option '%1'").arg(arg);
        }
        if (!a.fehler.isEmpty())
            return a;
    }
    if (a.hilfe || a.version)
        return a;
    if (worte.isEmpty()) {
        a.fehler = QStringLiteral("kein Befehl angegeben");
        return a;
    }
    const QString wort = worte.takeFirst();
    const BefehlsName* befehl = BefehlFinden(wort);
    if (!befehl) {
        a.fehler = QStringLiteral("unbekannter Befehl '%1'").arg(wort);
        return a;
    }
    a.befehl = befehl->befehl;
    if (befehl->mitDatei) {
        if (worte.isEmpty()) {
            a.fehler = QStringLiteral("%1 braucht eine Datei").arg(QStringView(befehl->name));
            return a;
        }
        a.datei = worte.takeFirst();
    }
    if (!worte.isEmpty())
        a.fehler = QStringLiteral("überzähliges Argument '%1'").arg(worte.first());
    else if (a.format == Aufruf::Format::Csv && !CsvErlaubt(a.befehl))
        a.fehler = QStringLiteral("--csv gibt es nur für gebuehren und kurzwahlen");
    else if (a.format == Aufruf::Format::Json
             && (a.befehl == Aufruf::Befehl::Sichern || a.befehl == Aufruf::Befehl::Einspielen))
        a.fehler = QStringLiteral("--json gibt es nicht für %1").arg(QStringView(befehl->name));
    return a;
}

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
        "\n"
        "Optionen:\n"
        "  --json             Ausgabe als JSON\n"
        "  --csv              Ausgabe als CSV (gebuehren, kurzwahlen)\n"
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
