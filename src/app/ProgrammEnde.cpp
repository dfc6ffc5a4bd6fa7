#include "ProgrammEnde.h"

#include "Taskleiste.h"

#include "link/Leitung.h"
#include "link/Warte.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

namespace {
// Lets blocks that are already queued arrive (and be ignored) before the session goes.
constexpr int SitzungsendePauseMs = 200;
} // namespace

ProgrammEnde::ProgrammEnde(QWidget& fenster, Leitung& leitung, Taskleiste& taskleiste, QObject* parent)
    : QObject(parent), fenster_(fenster), leitung_(leitung), taskleiste_(taskleiste)
{
}

void ProgrammEnde::OnClose(QCloseEvent& ereignis)
{
    if (beendenAngefordert_) {
        ereignis.accept();
        return;
    }
    ereignis.ignore();
    taskleiste_.Verbergen();
}

void ProgrammEnde::BeendenButtonClick()
{
    beendenAngefordert_ = true;
    emit beendenAngefordert();
    Beenden();
}

void ProgrammEnde::PopupItemSchliessenClick()
{
    beendenAngefordert_ = true;
    Beenden();
}

void ProgrammEnde::SitzungEndet()
{
    // Only a real end of the session counts; a close while in the tray does not.
    if (fenster_.isVisible() || windowsBeendet_)
        return;
    windowsBeendet_ = true;
    QObject::disconnect(&leitung_, &Leitung::datenEmpfangen, nullptr, nullptr);
    Warte(SitzungsendePauseMs);
}

void ProgrammEnde::Beenden()
{
    emit programmEndet();
    leitung_.Schliessen();
    taskleiste_.TaskleistenIcon().hide();
    fenster_.close();
    // The window may sit in the tray, and closing the last window does not end a program
    // that lives there; so it is ended here.
    QCoreApplication::quit();
}
