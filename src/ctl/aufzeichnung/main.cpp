// The recorder that winquarnctl aufzeichnen puts in its own place (same process, same
// arguments). It runs all day, so it is built without the libraries of the statement and
// the workbook (QtGui with its graphics stack, libxlsxwriter with OpenSSL): they would
// double its memory and serve nothing here. winquarnctl has set WINQUARN_PROGRAMMDATEI.

#include "AufzeichnenLauf.h"
#include "Konsole.h"

#include "resources/Version.h"
#include "steuerung/Aufruf.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("winquarnctl"));
    QCoreApplication::setApplicationVersion(ProgrammVersion);
    const Aufruf aufruf = AufrufAuswerten(app.arguments().mid(1));
    if (!aufruf.fehler.isEmpty() || aufruf.befehl != Aufruf::Befehl::Aufzeichnen) {
        Konsole::Meldung(QStringLiteral("winquarn-aufzeichnung wird von „winquarnctl aufzeichnen“ gestartet"));
        return int(Ausgang::FalscherAufruf);
    }
    return Aufzeichnen(aufruf);
}
