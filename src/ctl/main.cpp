#include "BerichtLauf.h"
#include "DBusLauf.h"
#include "Eingabe.h"
#include "Folgen.h"
#include "Konsole.h"
#include "KopfloserLauf.h"

#include "resources/Meldungen.h"
#include "resources/Version.h"
#include "steuerung/Aufruf.h"
#include "steuerung/SperrDatei.h"
#include "model/KonfigurationsDatei.h"
#include "settings/PasswortSpeicher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>
#include <optional>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// The settings file and the data files beside the program are those of winquarn, which
// is installed beside this program.
void ProgrammDateiSetzen()
{
    if (qEnvironmentVariableIsEmpty("WINQUARN_PROGRAMMDATEI"))
        qputenv("WINQUARN_PROGRAMMDATEI",
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("winquarn")).toLocal8Bit());
}

// What einspielen asks before anything goes to the line: the file must hold a whole
// configuration and the user must agree.
std::optional<Auftragsende> EinspielenBestaetigt(const Aufruf& aufruf)
{
    if (const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(aufruf.datei); !inhalt.Gelesen())
        return Auftragsende{Ausgang::KeineAntwort, inhalt.Fehler()};
    if (aufruf.ja)
        return std::nullopt;
    if (!Eingabe::IstTerminal())
        return Auftragsende{Ausgang::FalscherAufruf,
                            QStringLiteral("einspielen fragt nach einer Bestätigung; ohne Terminal bitte --ja angeben")};
    if (!Eingabe::Bestaetigt(QStringLiteral("Die Konfiguration aus %1 in die Anlage übertragen?").arg(aufruf.datei)))
        return Auftragsende{Ausgang::FalscherAufruf, QStringLiteral("nicht übertragen")};
    return std::nullopt;
}

// Asked whenever the side that checks it has one set: the window's setting when a window
// runs, else this user's. An empty password is never sent for one not asked.
std::optional<QString> PasswortFragen(bool gesetzt)
{
    if (!gesetzt)
        return QString();
    return Eingabe::Passwort();
}

// Without the window this program checks the password itself, under the lock it shares
// with the window.
std::optional<Auftragsende> PasswortAbgelehnt(const PasswortSpeicher& speicher, const QString& passwort)
{
    if (!speicher.IstGesetzt())
        return std::nullopt;
    return SperrDatei().Pruefen([&speicher, &passwort] { return speicher.Passt(passwort); });
}

// The recorder runs all day as a program of its own, without the libraries of the statement
// and the workbook; it takes this process's place, so that systemd watches the same process.
// In the build tree it lies beside this program, installed in <libexecdir>/winquarn.
int AufzeichnungAusfuehren(char* argv[])
{
    const QDir hier(QCoreApplication::applicationDirPath());
    QString programm = hier.filePath(QStringLiteral("winquarn-aufzeichnung"));
    if (!QFileInfo(programm).isExecutable())
        programm = QDir::cleanPath(hier.filePath(QStringLiteral(WINQUARN_AUFZEICHNUNG_VERZEICHNIS "/winquarn-aufzeichnung")));
    const QByteArray pfad = QFile::encodeName(programm);
    ::execv(pfad.constData(), argv);
    Konsole::Meldung(QStringLiteral("%1 nicht ausführbar: %2").arg(programm, QString::fromLocal8Bit(std::strerror(errno))));
    return int(Ausgang::KeineAntwort);
}

QtMessageHandler vorherigeAusgabe = nullptr;

// Under cron there is no XDG_RUNTIME_DIR. At its start QtGui looks there for a file that
// would say it runs in a sandbox, and warns that the folder is missing; the statement needs
// no such folder, and the warning would make every cron run send a mail.
void OhneLaufzeitordnerWarnung(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (typ == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    vorherigeAusgabe(typ, kontext, text);
}

} // namespace

int main(int argc, char* argv[])
{
    // The statement PDF needs fonts, and fonts a QGuiApplication; on the offscreen
    // platform it needs no display, so that the report runs from cron and over SSH.
    std::unique_ptr<QCoreApplication> anwendung;
    if (PdfGewuenscht(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        vorherigeAusgabe = qInstallMessageHandler(OhneLaufzeitordnerWarnung);
        anwendung = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(vorherigeAusgabe);
    } else {
        anwendung = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *anwendung;
    QCoreApplication::setApplicationName(QStringLiteral("winquarnctl"));
    QCoreApplication::setApplicationVersion(ProgrammVersion);
    ProgrammDateiSetzen();

    const Aufruf aufruf = AufrufAuswerten(app.arguments().mid(1));
    if (!aufruf.fehler.isEmpty()) {
        Konsole::Meldung(aufruf.fehler + QStringLiteral("\n„winquarnctl --help“ zeigt die Befehle."));
        return int(Ausgang::FalscherAufruf);
    }
    if (aufruf.hilfe) {
        Konsole::Daten(AufrufHilfe().toUtf8());
        return 0;
    }
    if (aufruf.version) {
        Konsole::Daten(QStringLiteral("winquarnctl %1\n").arg(ProgrammVersion).toUtf8());
        return 0;
    }
    if (aufruf.folgen)
        return AnrufenFolgen(aufruf);
    if (aufruf.befehl == Aufruf::Befehl::Aufzeichnen)
        return AufzeichnungAusfuehren(argv);
    if (aufruf.befehl == Aufruf::Befehl::Anrufe || aufruf.befehl == Aufruf::Befehl::Bericht)
        return AusDemProtokollAusfuehren(aufruf);
    QString passwort;
    if (aufruf.befehl == Aufruf::Befehl::Einspielen) {
        if (const std::optional<Auftragsende> abgelehnt = EinspielenBestaetigt(aufruf))
            return Konsole::Ende(*abgelehnt);
        const PasswortSpeicher speicher;
        const std::optional<bool> imFenster = PasswortImFenster();
        bool gefragt = imFenster ? *imFenster : speicher.IstGesetzt();
        std::optional<QString> eingabe = PasswortFragen(gefragt);
        if (!eingabe)
            return Konsole::Ende({Ausgang::PasswortAbgelehnt, Meldung(MeldungFalschesPasswort)});
        if (const std::optional<int> code = UeberDBusAusfuehren(aufruf, *eingabe))
            return *code;
        // The window has gone meanwhile: this program checks, with its own setting.
        if (!gefragt && speicher.IstGesetzt()) {
            eingabe = PasswortFragen(true);
            if (!eingabe)
                return Konsole::Ende({Ausgang::PasswortAbgelehnt, Meldung(MeldungFalschesPasswort)});
        }
        passwort = *eingabe;
        if (const std::optional<Auftragsende> abgelehnt = PasswortAbgelehnt(speicher, passwort))
            return Konsole::Ende(*abgelehnt);
        return KopflosAusfuehren(aufruf);
    }
    if (const std::optional<int> code = UeberDBusAusfuehren(aufruf, passwort))
        return *code;
    return KopflosAusfuehren(aufruf);
}
