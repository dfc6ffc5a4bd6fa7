#include "KonfigurierAnbindung.h"

#include "views/Seiten.h"
#include "ui_TabParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "views/KonfigurationsAnsicht.h"
#include "views/KonfigurationsDateiAktionen.h"
#include "views/PasswortEingabe.h"
#include "views/PasswortSeite.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

KonfigurierAnbindung::KonfigurierAnbindung(const Teile& t)
    : seiten_(t.seiten)
    , fuehrung_(t.fuehrung)
    , ansicht_(t.ansicht)
    , passwort_(t.passwort)
    , fenster_(t.fenster)
{
    sequenz_ = std::make_unique<KonfigurierSequenz>(t.fuehrung, t.uebertragung, t.abbild, t.anzeige, *this);
    SequenzAnzeige& anzeige = t.anzeige;
    const auto meldung = [&anzeige](int nummer, int art, const QString& text) { anzeige.StatusMeldung(nummer, art, text); };
    Leitungsfuehrung& fuehrung = t.fuehrung;
    dateien_ = std::make_unique<KonfigurationsDateien>(
        t.abbild, t.ansicht,
        KonfigurationsDateien::Anbindung{[this] { ParameterUebernehmen(); }, meldung,
                                          [this, &fuehrung] { return fuehrung.BelegtVon(sequenz_.get()); }},
        &t.fenster);
    QWidget& passwortSeite = seiten_.Unterseite(Parametrierseite::Passwort);
    passwortSeite_ = std::make_unique<PasswortSeite>(seiten_.Passwort(), passwort_, meldung);

    const Ui::TabParametrierung& seite = seiten_.Parametrierung();
    connect(seite.SchreibenButton, &QPushButton::clicked, sequenz_.get(), &KonfigurierSequenz::OnSchreibenClick);
    connect(seite.SpeichernButton, &QPushButton::clicked, this, [this] { dateien_->SpeichernClick(); });
    connect(seite.OeffnenButton, &QPushButton::clicked, this, [this] { dateien_->OeffnenClick(); });
    // A prompt waiting for a job to end opens once the line is given back.
    connect(&fuehrung_, &Leitungsfuehrung::frei, this, &KonfigurierAnbindung::NaechsteFrage, Qt::QueuedConnection);
    QTabWidget& unterseiten = seiten_.ParametrierungPageControl();
    connect(&unterseiten, &QTabWidget::currentChanged, this, [this, &unterseiten, &passwortSeite](int index) {
        if (unterseiten.widget(index) == &passwortSeite)
            passwortSeite_->Betreten();
    });
}

KonfigurierAnbindung::~KonfigurierAnbindung() = default;

void KonfigurierAnbindung::PasswortPruefen(Bescheid bescheid)
{
    fragen_.push_back(std::move(bescheid));
    NaechsteFrage();
}

// Never while a job runs: the user's answer and the line would wait on each other, and a
// prompt that opened between two records of a transfer would hold it there.
void KonfigurierAnbindung::NaechsteFrage()
{
    if (fragtGerade_ || fragen_.empty() || !fuehrung_.Frei())
        return;
    if (!abfrage_) {
        eingabe_ = std::make_unique<TPasswortEingabe>(&fenster_);
        abfrage_ = eingabe_.get();
    }
    fragtGerade_ = true;
    ::PasswortPruefen(passwort_, *abfrage_, [this](Freigabe freigabe) {
        const Bescheid bescheid = std::move(fragen_.front());
        fragen_.pop_front();
        fragtGerade_ = false;
        bescheid(freigabe);
        NaechsteFrage();
    });
}

void KonfigurierAnbindung::ParameterUebernehmen()
{
    ansicht_.ParameterUebernehmen(seiten_.ParametrierungPageControl().currentWidget());
}

bool KonfigurierAnbindung::EinheitenUebertragen() const
{
    return seiten_.Parametrierung().GebuehrenUebertragen->isChecked();
}
