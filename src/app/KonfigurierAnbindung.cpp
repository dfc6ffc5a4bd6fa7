#include "KonfigurierAnbindung.h"

#include "HauptFenster.h"
#include "StatusZeile.h"
#include "ui_TabParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/LeseSequenz.h"
#include "views/KonfigurationsDateiAktionen.h"
#include "views/PasswortEingabe.h"
#include "views/PasswortSeite.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

KonfigurierAnbindung::KonfigurierAnbindung(THauptFenster& fenster)
    : fenster_(fenster)
    , eingabe_(std::make_unique<TPasswortEingabe>(&fenster))
    , abfrage_(eingabe_.get())
{
    sequenz_ = std::make_unique<KonfigurierSequenz>(fenster.Sender(), fenster.Abbild(), *this,
                                                    [&fenster](ProtokollZustand z) { fenster.Lesen().ZustandSetzen(z); });
    const auto meldung = [&fenster](int nummer, int art, const QString& text) { fenster.StatusMeldung(nummer, art, text); };
    dateien_ = std::make_unique<TKonfigurationsDateien>(
        fenster.Abbild(), fenster.Konfigurationsansicht(),
        TKonfigurationsDateien::Anbindung{[this] { ParameterUebernehmen(); }, meldung,
                                          [this] { return sequenz_->Laeuft(); }},
        &fenster);
    QWidget& passwortSeite = fenster.Seiten().Unterseite(Parametrierseite::Passwort);
    passwortSeite_ = std::make_unique<TPasswortSeite>(passwortSeite, fenster.Passwort(), meldung);

    const Ui::TabParametrierung& seite = fenster.Seiten().Parametrierung();
    connect(seite.SchreibenButton, &QPushButton::clicked, sequenz_.get(), &KonfigurierSequenz::OnSchreibenClick);
    connect(seite.SpeichernButton, &QPushButton::clicked, this, [this] { dateien_->SpeichernClick(); });
    connect(seite.OeffnenButton, &QPushButton::clicked, this, [this] { dateien_->OeffnenClick(); });
    QTabWidget& unterseiten = fenster.Seiten().ParametrierungPageControl();
    connect(&unterseiten, &QTabWidget::currentChanged, this, [this, &unterseiten, &passwortSeite](int index) {
        if (unterseiten.widget(index) == &passwortSeite)
            passwortSeite_->Betreten();
    });
}

KonfigurierAnbindung::~KonfigurierAnbindung() = default;

KonfigurierFenster::Freigabe KonfigurierAnbindung::PasswortPruefen()
{
    return ::PasswortPruefen(fenster_.Passwort(), *abfrage_);
}

void KonfigurierAnbindung::ParameterUebernehmen()
{
    fenster_.Konfigurationsansicht().ParametrierungPageChange(
        fenster_.Seiten().ParametrierungPageControl().currentWidget());
}

bool KonfigurierAnbindung::EinheitenUebertragen() const
{
    return fenster_.Seiten().Parametrierung().GebuehrenUebertragen->isChecked();
}

void KonfigurierAnbindung::StatusMeldung(int nummer, int art, const QString& text)
{
    fenster_.StatusMeldung(nummer, art, text);
}

void KonfigurierAnbindung::SteuerelementeFreigeben(bool an)
{
    fenster_.SteuerelementeFreigeben(an);
}

void KonfigurierAnbindung::FortschrittMaximumSetzen(int maximum)
{
    fenster_.Statuszeile().Fortschrittsbalken()->setMaximum(maximum);
}

void KonfigurierAnbindung::FortschrittSetzen(int wert)
{
    fenster_.Statuszeile().Fortschrittsbalken()->setValue(wert);
}
