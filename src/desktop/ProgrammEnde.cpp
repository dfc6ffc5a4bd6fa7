#include "ProgrammEnde.h"

#include "Taskleiste.h"

#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "link/Warte.h"
#include "resources/Meldungen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

namespace {
// Lets blocks that are already queued arrive (and be ignored) before the session goes.
constexpr int SitzungsendePauseMs = 200;
} // namespace

ProgrammEnde::ProgrammEnde(QWidget& fenster, Leitungsfuehrung& fuehrung, Taskleiste& taskleiste,
                           SequenzAnzeige& anzeige, QObject* parent)
    : QObject(parent)
    , fenster_(fenster)
    , fuehrung_(fuehrung)
    , leitung_(fuehrung.Anschluss())
    , taskleiste_(taskleiste)
    , anzeige_(anzeige)
{
    frist_.setSingleShot(true);
    frist_.setInterval(kFristMs);
    connect(&frist_, &QTimer::timeout, this, &ProgrammEnde::Abschliessen);
    // Queued: the sequence that gave the line back returns first.
    connect(&fuehrung_, &Leitungsfuehrung::frei, this, &ProgrammEnde::LeitungFrei, Qt::QueuedConnection);
}

void ProgrammEnde::OnClose(QCloseEvent& ereignis)
{
    if (abgeschlossen_) {
        ereignis.accept();
        return;
    }
    ereignis.ignore();
    if (!beendenAngefordert_)
        taskleiste_.Verbergen();
}

void ProgrammEnde::SitzungEndet()
{
    // Only a real end of the session counts; a close while in the tray does not.
    if (fenster_.isVisible() || windowsBeendet_)
        return;
    windowsBeendet_ = true;
    Beenden();
    QObject::disconnect(&leitung_, &Leitung::datenEmpfangen, nullptr, nullptr);
    Warte(SitzungsendePauseMs);
}

void ProgrammEnde::Beenden()
{
    if (beendenAngefordert_)
        return;
    beendenAngefordert_ = true;
    anzeige_.StatusMeldung(MeldungProgrammEndet, ArtFortschritt);
    // A ringing extension is switched off at once; a read or a transfer runs to its end.
    fuehrung_.Beenden();
    frist_.start();
    QMetaObject::invokeMethod(this, &ProgrammEnde::LeitungFrei, Qt::QueuedConnection);
}

void ProgrammEnde::LeitungFrei()
{
    if (beendenAngefordert_ && !fuehrung_.Belegt())
        Abschliessen();
}

void ProgrammEnde::Abschliessen()
{
    if (abgeschlossen_)
        return;
    abgeschlossen_ = true;
    frist_.stop();
    emit beendenAngefordert();
    emit programmEndet();
    leitung_.Schliessen();
    taskleiste_.TaskleistenIcon().hide();
    fenster_.close();
    // The window may sit in the tray, and closing the last window does not end a program
    // that lives there; so it is ended here.
    QCoreApplication::quit();
}
