#include "ProgrammEnde.h"

#include "Taskleiste.h"

#include "link/EndeErlaubt.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

ProgrammEnde::ProgrammEnde(QWidget& fenster, Leitungsfuehrung& fuehrung, const AntwortUeberwachung& antwort,
                           Taskleiste& taskleiste, SequenzAnzeige& anzeige, QObject* parent)
    : QObject(parent)
    , fenster_(fenster)
    , fuehrung_(fuehrung)
    , leitung_(fuehrung.Anschluss())
    , antwort_(antwort)
    , taskleiste_(taskleiste)
    , anzeige_(anzeige)
{
    frist_.setSingleShot(true);
    frist_.setInterval(kFristMs);
    connect(&frist_, &QTimer::timeout, this, &ProgrammEnde::FristAbgelaufen);
    // Queued: the goodbye to the device returns first.
    connect(&fuehrung_, &Leitungsfuehrung::beendet, this, &ProgrammEnde::Abschliessen, Qt::QueuedConnection);
    // The limit counts from the device's last word: a long read that goes on getting its
    // answers is not cut either.
    connect(&fuehrung_, &Leitungsfuehrung::empfangen, this, [this] {
        if (frist_.isActive())
            frist_.start();
    });
    QCoreApplication::instance()->installEventFilter(this);
}

bool ProgrammEnde::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The program's own quit comes once the line is closed, and passes.
    if (objekt != QCoreApplication::instance() || ereignis->type() != QEvent::Quit || abgeschlossen_)
        return QObject::eventFilter(objekt, ereignis);
    SitzungEndet();
    return true;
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
    if (windowsBeendet_)
        return;
    windowsBeendet_ = true;
    Beenden();
    QObject::disconnect(&leitung_, &Leitung::datenEmpfangen, nullptr, nullptr);
}

void ProgrammEnde::Beenden()
{
    if (beendenAngefordert_)
        return;
    beendenAngefordert_ = true;
    anzeige_.StatusMeldung(MeldungProgrammEndet, ArtFortschritt);
    // A ringing extension is switched off at once; a read or a transfer runs to its end.
    frist_.start();
    fuehrung_.Beenden();
}

void ProgrammEnde::FristAbgelaufen()
{
    if (EndeErlaubt(fuehrung_, antwort_))
        Abschliessen();
    else
        frist_.start();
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
