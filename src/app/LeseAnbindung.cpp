#include "LeseAnbindung.h"

#include "HauptFenster.h"
#include "StatusZeile.h"
#include "ui_HauptFenster.h"

#include <QProgressBar>
#include <QPushButton>

void LeseAnbindung::StatusMeldung(int nummer, int art, const QString& text)
{
    fenster_.StatusMeldung(nummer, art, text);
}

void LeseAnbindung::SteuerelementeFreigeben(bool an)
{
    fenster_.SteuerelementeFreigeben(an);
}

void LeseAnbindung::NurLesenHilfeBeendenFreigeben()
{
    auto& form = fenster_.Form();
    form.LesenButton->setEnabled(true);
    form.HilfeButton->setEnabled(true);
    form.BeendenButton->setEnabled(true);
}

void LeseAnbindung::FortschrittSetzen(int prozent)
{
    // A configure sequence before may have left its own scale on the bar.
    QProgressBar& balken = *fenster_.Statuszeile().Fortschrittsbalken();
    balken.setMaximum(100);
    balken.setValue(prozent);
}

void LeseAnbindung::AntwortZeitAufziehen()
{
    fenster_.Zustand().TimeOutZaehler = fenster_.Zustand().TimeOut;
}

void LeseAnbindung::AntwortZeitAbschalten()
{
    fenster_.Zustand().TimeOutZaehler = -1;
}

bool LeseAnbindung::WindowsBeendet() const
{
    return fenster_.Zustand().WindowsBeendet;
}

bool LeseAnbindung::VerbindungOffen() const
{
    return fenster_.Zustand().OffeneVerbindung != 0;
}

void LeseAnbindung::GrundkonfigurationAnzeigen()
{
    fenster_.GrundkonfigurationAnzeigen();
}

void LeseAnbindung::EndgeraetekonfigurationAnzeigen()
{
    fenster_.EndgeraetekonfigurationAnzeigen();
}

void LeseAnbindung::GebuehrenAuswerten()
{
    // The charge accounting is not part of the program yet: the unpacked block stays in
    // the image for it.
}

void LeseAnbindung::LesenAbgeschlossen()
{
    fenster_.Zustand().MessageHookAktiv = true;
}
