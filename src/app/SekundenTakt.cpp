#include "SekundenTakt.h"

#include "HauptFenster.h"
#include "StatusZeile.h"
#include "ui_HauptFenster.h"

#include "link/Leitung.h"
#include "link/Warte.h"
#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QPushButton>

#include <utility>

namespace {

constexpr int TaktMs = 1000;

// Counts a running countdown down by one tick; true when it has just run out.
bool Abgelaufen(int& zaehler)
{
    if (zaehler <= 0)
        return false;
    return --zaehler == 0;
}

} // namespace

SekundenTakt::SekundenTakt(THauptFenster& fenster)
    : QObject(&fenster), fenster_(fenster)
{
    timer_.setObjectName(QStringLiteral("SekundenTimer"));
    timer_.setInterval(TaktMs);
    connect(&timer_, &QTimer::timeout, this, &SekundenTakt::OnSekunde);
}

void SekundenTakt::Starten()
{
    timer_.start();
}

void SekundenTakt::OnSekunde()
{
    ZyklischLesen();
    AntwortUeberwachen();
    fenster_.Statuszeile().AktualisiereUhrzeit();
}

void SekundenTakt::ZyklischLesen()
{
    auto& zustand = fenster_.Zustand();
    if (!Abgelaufen(zustand.ZyklusZaehler))
        return;
    zustand.ZyklusZaehler = zustand.ZyklusDauer;
    const auto& form = fenster_.Form();
    // A disabled "Lesen" means another sequence is talking to the system; a read
    // started now would cut into it, so this cycle is left out.
    if (!zustand.DiagnoseAktiv && form.ZyklischNeuLesen->isChecked() && form.LesenButton->isEnabled())
        fenster_.GrundkonfigurationAnfordern();
}

void SekundenTakt::AntwortUeberwachen()
{
    auto& zustand = fenster_.Zustand();
    if (!Abgelaufen(zustand.TimeOutZaehler))
        return;
    // Cleared first: the pause below lets further ticks run.
    const bool wiederholen = std::exchange(zustand.ErsterVersuch, false);
    if (wiederholen) {
        Warte(zustand.StartWartezeit * 1000);
        fenster_.LesenButtonClick();
    } else {
        fenster_.StatusMeldung(MeldungKommunikationsfehler, ArtFehler, fenster_.Communication().portName());
        fenster_.SteuerelementeFreigeben(true);
    }
}
